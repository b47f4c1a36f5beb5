#pragma once
// The platform side's receiver of opened URLs: what the application delegate hands a URL to.

class IOpenUrlSystemPlatformCallback
{
public:
    virtual ~IOpenUrlSystemPlatformCallback() {}
    virtual void OnOpenUrl(const char* url) = 0;
};
