#pragma once
// The host's application delegate as the open-URL system sees it: the one place that receives
// the URLs the system asks the application to open, and keeps the latest while no receiver is
// registered.

class IOpenUrlSystemPlatformCallback;

class IOpenUrlDelegate
{
public:
    virtual ~IOpenUrlDelegate() {}
    // Null unregisters. Registering delivers a kept URL at once, and only once.
    virtual void SetOpenUrlCallback(IOpenUrlSystemPlatformCallback* callback) = 0;
};
