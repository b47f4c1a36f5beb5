#pragma once
// Told of the host's push-notification registration and of notifications that arrive.

class IPushNotificationSystemCallback
{
public:
    virtual ~IPushNotificationSystemCallback() {}
    virtual void OnDeviceIdRegistered(const char* deviceId) = 0;
    virtual void OnPushNotificationReceived(const char* text) = 0;
};
