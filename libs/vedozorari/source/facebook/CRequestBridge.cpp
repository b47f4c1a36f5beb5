#include "vedozorari/facebook/CRequestBridge.h"

#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpc/http/CRequest.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpc/http/IHttpAsyncSender.h"

namespace Fb
{
const char* const CRequestBridge::BRIDGE_PATH = "_social/requests";

namespace
{
// Whether the answer is the bridge's: an object with the list of friends reached.
bool IsDelivery(const Http::CResponse& response)
{
    const int code = response.GetHeader().GetStatusCode();
    const Tcp::CPacket& body = response.GetBody();
    if (code < 200 || code >= 300 || body.GetData() == nullptr)
        return false;
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(body.GetData()),
                            static_cast<int>(body.GetSize()));
    const Json::CJsonNode* root = parser.IsValid() ? parser.GetRoot() : nullptr;
    const Json::CJsonNode* delivered = root != nullptr && root->GetType() == Json::CJsonNode::JSON_OBJECT
                                           ? root->GetObjectValue("delivered")
                                           : nullptr;
    return delivered != nullptr && delivered->GetType() == Json::CJsonNode::JSON_ARRAY;
}
} // namespace

CRequestBridge::CRequestBridge(Http::IHttpAsyncSender& transport, const char* host, int port, bool https)
    : transport(transport), host(host != nullptr ? host : ""), port(port), https(https)
{
}

CRequestBridge::~CRequestBridge() { transport.UnregisterResponseListener(this); }

std::string CRequestBridge::Body(const std::string& token, const std::vector<std::string>& to, const std::string& data)
{
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    root.AddObjectValue("token", token.c_str());
    Json::CJsonNode* list = root.AddObjectValue("to", Json::CJsonNode::JSON_ARRAY);
    for (const std::string& id : to)
        list->AddArrayValue(id.c_str());
    root.AddObjectValue("data", data.c_str());
    return Json::CJsonEncoder::Encode(root);
}

void CRequestBridge::Carry(const std::string& token, const std::vector<std::string>& to, const std::string& data)
{
    if (to.empty() || token.empty())
        return;
    Send(Body(token, to, data), static_cast<int>(to.size()), 1);
}

void CRequestBridge::Send(const std::string& body, int recipients, int attempt)
{
    Http::CRequest* request =
        new Http::CRequest(Http::PACKET_TYPE_POST, "application/json", host.c_str(), BRIDGE_PATH, port, body.c_str(),
                           static_cast<unsigned int>(body.size()), false, https, TIMEOUT_SECONDS, 0);
    const int id = transport.AddRequest(request, this);
    pending.push_back(SPending{id, attempt, recipients, body});
}

void CRequestBridge::OnResponse(const Http::CRequest&, const Http::CResponse& response, int requestId)
{
    for (size_t i = 0; i < pending.size(); ++i)
    {
        if (pending[i].requestId != requestId)
            continue;
        const SPending done = pending[i];
        pending.erase(pending.begin() + static_cast<long>(i));
        if (response.GetStatus() != Http::CResponse::STATUS_COMPLETED)
        {
            if (done.attempt < MAX_ATTEMPTS)
            {
                Send(done.body, done.recipients, done.attempt + 1);
                return;
            }
            CLog::Warning("Facebook stand-in: a request to %d friends reached nobody: the backend's host did not "
                          "answer (%s)",
                          done.recipients, response.GetFailure().c_str());
            return;
        }
        if (!IsDelivery(response))
            CLog::Warning("Facebook stand-in: a request to %d friends reached nobody: the backend has no request "
                          "bridge (HTTP status %d at /%s)",
                          done.recipients, static_cast<int>(response.GetHeader().GetStatusCode()), BRIDGE_PATH);
        return;
    }
}
} // namespace Fb
