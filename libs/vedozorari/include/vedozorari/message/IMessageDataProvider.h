#pragma once
// Asks the backend for the data text a message to friends must carry.

namespace Vedozorari
{
class IMessageDataProviderCallback
{
public:
    // The text is valid during the call only.
    struct SMessageDataResponse
    {
        bool success = false;
        const char* data = nullptr;
    };
    virtual ~IMessageDataProviderCallback() {}
    virtual void OnGetMessageDataComplete(const SMessageDataResponse& response) = 0;
};

class IMessageDataProvider
{
public:
    virtual ~IMessageDataProvider() {}
    // data may be null. The callback is called once, later.
    virtual void GetMessageData(const char* data, const char* messageType, const char* trackingType,
                                IMessageDataProviderCallback& callback) = 0;
};
} // namespace Vedozorari
