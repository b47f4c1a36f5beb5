/*
 * Fetches message data and brings the answer to the callback that asked for it. GetMessageData
 * picks the request by whether data was given and files the callback under the request id. The
 * success and failure handlers of both requests meet in Complete, which finds the callback by that
 * id.
 */
#include "vedozorari/message/CMessageApiMessageDataProvider.h"

namespace Vedozorari
{
namespace
{
// Going through unsigned int keeps a negative id from being sign-extended: -1 hashes as 4294967295
// even where unsigned long has 64 bits.
unsigned long HashRequestId(int id) { return static_cast<unsigned long>(static_cast<unsigned int>(id)); }
} // namespace

CMessageApiMessageDataProvider::CMessageApiMessageDataProvider(const SApiInitData& init, const SRpcData& rpcData)
    : rpcData(rpcData), api(init), waiting(HashRequestId, 8, true)
{
}

void CMessageApiMessageDataProvider::GetMessageData(const char* data, const char* messageType, const char* trackingType,
                                                    IMessageDataProviderCallback& callback)
{
    const int requestId = data != nullptr
                              ? api.getUrlMessageDataOncePerId(rpcData, data, messageType, trackingType, *this)
                              : api.getUrlMessageOncePerId(rpcData, messageType, trackingType, *this);
    // Only the pointer is kept, so the callback must live until its answer has arrived.
    waiting.Set(requestId, &callback);
}

void CMessageApiMessageDataProvider::Complete(int requestId, bool success, const char* data)
{
    IMessageDataProviderCallback** callback = waiting.Get(requestId);
    if (callback == nullptr)
        return;
    IMessageDataProviderCallback* target = *callback;
    // Removed before the callback runs, so a repeated answer finds nothing and the callback may
    // start a new request.
    waiting.Remove(requestId);
    IMessageDataProviderCallback::SMessageDataResponse response;
    response.success = success;
    response.data = success ? data : nullptr;
    target->OnGetMessageDataComplete(response);
}

void CMessageApiMessageDataProvider::onGetUrlMessageOncePerIdSuccess(int requestId, const char* result)
{
    Complete(requestId, true, result);
}

void CMessageApiMessageDataProvider::onGetUrlMessageOncePerIdFailed(int requestId, const SRpcError&)
{
    Complete(requestId, false, nullptr);
}

void CMessageApiMessageDataProvider::onGetUrlMessageDataOncePerIdSuccess(int requestId, const char* result)
{
    Complete(requestId, true, result);
}

void CMessageApiMessageDataProvider::onGetUrlMessageDataOncePerIdFailed(int requestId, const SRpcError&)
{
    Complete(requestId, false, nullptr);
}
} // namespace Vedozorari
