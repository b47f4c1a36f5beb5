/*
 * Turns a request for message data into a backend call and remembers who asked under the call's
 * request id, so several callers can wait at once and answers may come in any order. It listens
 * for two kinds of call, each with a success and a failure handler.
 */
#pragma once
// The message data from the backend's message service, matched to its caller by request id.

#include "core/containers/CHashMap.h"
#include "vedozorari-clientapi/message/MessageApi.h"
#include "vedozorari/message/IMessageDataProvider.h"

namespace Vedozorari
{
class CMessageApiMessageDataProvider : public IMessageDataProvider,
                                       private IMessageApiGetUrlMessageOncePerIdResponseListener,
                                       private IMessageApiGetUrlMessageDataOncePerIdResponseListener
{
public:
    CMessageApiMessageDataProvider(const SApiInitData& init, const SRpcData& rpcData);
    CMessageApiMessageDataProvider(const CMessageApiMessageDataProvider&) = delete;
    CMessageApiMessageDataProvider& operator=(const CMessageApiMessageDataProvider&) = delete;

    void GetMessageData(const char* data, const char* messageType, const char* trackingType,
                        IMessageDataProviderCallback& callback) override;

private:
    void onGetUrlMessageOncePerIdSuccess(int requestId, const char* result) override;
    void onGetUrlMessageOncePerIdFailed(int requestId, const SRpcError& error) override;
    void onGetUrlMessageDataOncePerIdSuccess(int requestId, const char* result) override;
    void onGetUrlMessageDataOncePerIdFailed(int requestId, const SRpcError& error) override;
    // Takes the outcome of either kind of call in one form; the id is what leads back to the
    // waiting callback.
    void Complete(int requestId, bool success, const char* data);

    const SRpcData& rpcData;
    MessageApi api;
    // Borrowed pointers: a callback must stay alive until its answer has come.
    CHashMap<int, IMessageDataProviderCallback*> waiting;
};
} // namespace Vedozorari
