#pragma once
// The platform part of the open-URL system: while it lives, its callback is registered with the
// host's application delegate; afterwards the delegate keeps URLs until another registers.

class IOpenUrlDelegate;
class IOpenUrlSystemPlatformCallback;

class COpenUrlSystemPlatformImplementation
{
public:
    explicit COpenUrlSystemPlatformImplementation(IOpenUrlSystemPlatformCallback* callback);
    ~COpenUrlSystemPlatformImplementation();
    COpenUrlSystemPlatformImplementation(const COpenUrlSystemPlatformImplementation&) = delete;
    COpenUrlSystemPlatformImplementation& operator=(const COpenUrlSystemPlatformImplementation&) = delete;

private:
    IOpenUrlSystemPlatformCallback* callback;
};

class COpenUrlSystemPlatform
{
public:
    explicit COpenUrlSystemPlatform(IOpenUrlSystemPlatformCallback* callback) : implementation(callback) {}

    // The host registers its delegate at start and null when it goes; with none, URLs have
    // nowhere to come from and registering does nothing.
    static void SetDelegate(IOpenUrlDelegate* delegate);
    static IOpenUrlDelegate* GetDelegate();

private:
    COpenUrlSystemPlatformImplementation implementation;
};
