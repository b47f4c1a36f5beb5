/*
 * Assembles the JSON-RPC 2.0 envelope of one backend call and turns it into a request. The
 * constructor lays out the fixed members and an empty "params" array; Finish adds the id, encodes
 * the whole and joins it with the endpoint. What is added to params after Finish is not in the
 * request.
 */
#include "vedozorari-common/rpc/CRpcCall.h"

#include "core/base/CLog.h"
#include "core/strings/CUrl.h"
#include "json/CJsonEncoder.h"
#include "vedozorari-common/rpc/IIdGenerator.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari-common/tracking/ITracker.h"

#include <vector>

namespace Vedozorari
{
CRpcCall::CRpcCall(const char* method) : envelope(Json::CJsonNode::JSON_OBJECT), params(nullptr), method(method)
{
    envelope.AddObjectValue("jsonrpc", "2.0");
    envelope.AddObjectValue("method", method);
    params = envelope.AddObjectValue("params", Json::CJsonNode::JSON_ARRAY);
}

std::string CRpcCall::BuildPath(const SRpcData& rpcData)
{
    std::string path = rpcData.path;
    if (rpcData.sessionKey.empty())
        return path;
    // URL encoding turns a byte into at most three characters, plus the closing zero: a key of 10
    // bytes needs up to 31.
    std::vector<char> key(rpcData.sessionKey.size() * 3 + 1);
    CUrl::EncodeUrlParameter(rpcData.sessionKey.c_str(), key.data(), static_cast<unsigned int>(key.size()));
    path += "?_session=";
    path += key.data();
    return path;
}

JsonRpc::CRequest CRpcCall::Finish(const SApiInitData& api, const SRpcData& rpcData)
{
    envelope.AddObjectValue("id", api.idGenerator != nullptr ? api.idGenerator->IncrementAndGet() : 0);
    const std::string body = Json::CJsonEncoder::Encode(envelope);
    const std::string path = BuildPath(rpcData);
    return JsonRpc::CRequest(rpcData.host.c_str(), path.c_str(), rpcData.port, body.c_str());
}

int CRpcCall::Track(const SApiInitData& api, const JsonRpc::CRequest& request, ITrackingLog::EPriority priority)
{
    if (api.tracker == nullptr)
    {
        CLog::Error("%s: no tracker to keep the call; dropped", method);
        return 0;
    }
    api.tracker->AddRequest(request, priority);
    // Nobody waits for a tracked call, so there is no request id to return.
    return 0;
}

int CRpcCall::Refuse()
{
    CLog::Error("%s: no JSON-RPC sender; the call is not made", method);
    return 0;
}
} // namespace Vedozorari
