#pragma once
// One backend call as a stub builds it: the JSON-RPC 2.0 envelope {"jsonrpc", "method",
// "params", "id"} in that order, the parameters added by the stub, then sent to the JSON-RPC
// sender with the method's listener object or, without a caller listener, to the tracker.

#include "json/CJsonNode.h"
#include "jsonrpc/rpc/CRequest.h"
#include "vedozorari-common/rpc/SApiInitData.h"
#include "vedozorari-common/tracking/ITrackingLog.h"

#include <string>

namespace Vedozorari
{
struct SRpcData;

class CRpcCall
{
public:
    // The method as sent: the API name, a full stop and the method name.
    explicit CRpcCall(const char* method);
    CRpcCall(const CRpcCall&) = delete;
    CRpcCall& operator=(const CRpcCall&) = delete;

    // The "params" array, filled in declaration order.
    Json::CJsonNode& GetParams() { return *params; }

    // With a caller listener: the listener object records it, the sender queues the call and
    // the sender's request id is returned. Without one: the tracker keeps the call under the
    // priority and 0 is returned. The envelope's id is drawn either way.
    template <typename TListenerObject>
    int Send(const SApiInitData& api, const SRpcData& rpcData, ITrackingLog::EPriority priority,
             TListenerObject& listenerObject, typename TListenerObject::Listener* listener)
    {
        const JsonRpc::CRequest request = Finish(api, rpcData);
        if (listener == nullptr)
            return Track(api, request, priority);
        if (api.sender == nullptr)
            return Refuse();
        return listenerObject.Send(*api.sender, request, listener);
    }

    // The path of every call: the endpoint's path and, with a session, "?_session=" and the
    // key percent-encoded, so that no key can end the query or add another.
    static std::string BuildPath(const SRpcData& rpcData);

private:
    JsonRpc::CRequest Finish(const SApiInitData& api, const SRpcData& rpcData);
    int Track(const SApiInitData& api, const JsonRpc::CRequest& request, ITrackingLog::EPriority priority);
    int Refuse();

    Json::CJsonNode envelope;
    Json::CJsonNode* params;
    const char* method;
};
} // namespace Vedozorari
