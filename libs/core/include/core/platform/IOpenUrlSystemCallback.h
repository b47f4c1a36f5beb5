#pragma once
// Told of a URL the application was opened with.

class IOpenUrlSystemCallback
{
public:
    virtual ~IOpenUrlSystemCallback() {}
    virtual void OnOpenUrl(const char* url) = 0;
};
