/*
 * Sends friend requests to the backend as JSON over HTTP and tells the caller which friends were
 * reached. Carry builds the body and Send passes it to the transport, keeping an entry in the
 * pending list under the transport's request id. OnResponse finds that entry, sends it again if no
 * HTTP answer came, or works out the recipients and reports them. The tag goes back to the
 * listener unchanged, so that it can match the report to its own request.
 */
#include "vedozorari/facebook/CRequestBridge.h"

#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpc/http/CRequest.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpc/http/IHttpAsyncSender.h"

#include <algorithm>

namespace Fb
{
const char* const CRequestBridge::BRIDGE_PATH = "_social/requests";

namespace
{
// Whether the answer is the bridge's, an object with the list of friends reached; the ids it
// refused or knows no account of are added to missed.
bool IsDelivery(const Http::CResponse& response, std::vector<std::string>& missed)
{
    const int code = response.GetHeader().GetStatusCode();
    const Tcp::CPacket& body = response.GetBody();
    // Only a 2xx status with a body can be a delivery; an error page is turned down before any
    // parsing.
    if (code < 200 || code >= 300 || body.GetData() == nullptr)
        return false;
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(body.GetData()),
                            static_cast<int>(body.GetSize()));
    const Json::CJsonNode* root = parser.IsValid() ? parser.GetRoot() : nullptr;
    const bool object = root != nullptr && root->GetType() == Json::CJsonNode::JSON_OBJECT;
    const Json::CJsonNode* delivered = object ? root->GetObjectValue("delivered") : nullptr;
    // The array must be present as proof that the bridge answered, but its entries are not read.
    // The caller derives the reached friends from missed.
    if (delivered == nullptr || delivered->GetType() != Json::CJsonNode::JSON_ARRAY)
        return false;
    for (const char* name : {"refused", "unknown"})
    {
        const Json::CJsonNode* list = root->GetObjectValue(name);
        // Both lists are optional: an absent one means nobody was missed for that reason.
        if (list == nullptr || list->GetType() != Json::CJsonNode::JSON_ARRAY)
            continue;
        for (const Json::CJsonNode* id : *list->GetArray())
        {
            if (id != nullptr && id->GetType() == Json::CJsonNode::JSON_STRING && id->GetString() != nullptr)
                missed.push_back(id->GetString());
        }
    }
    return true;
}
} // namespace

// The transport is held by reference and used again in the destructor, so it must outlive the
// bridge. A null host becomes an empty string, as std::string cannot be built from null.
CRequestBridge::CRequestBridge(Http::IHttpAsyncSender& transport, const char* host, int port, bool https)
    : transport(transport), host(host != nullptr ? host : ""), port(port), https(https)
{
}

// Stops the transport from calling back into a destroyed bridge for requests still under way.
CRequestBridge::~CRequestBridge() { transport.UnregisterResponseListener(this); }

// For two friends the result has the shape {"token":"...","to":["12","34"],"data":"..."}.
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

// Without recipients or a token nothing is sent, and the listener is told of an empty result
// before this method returns. Callers must therefore have their own records ready before calling.
void CRequestBridge::Carry(const std::string& token, const std::vector<std::string>& to, const std::string& data,
                           IRequestBridgeListener* listener, unsigned tag)
{
    // The request id is filled in by Send. The attempt count starts at 1 for the first send.
    SPending request{0, 1, to, std::string(), listener, tag};
    if (to.empty() || token.empty())
    {
        Tell(request, std::vector<std::string>());
        return;
    }
    request.body = Body(token, to, data);
    Send(request);
}

// Entries are kept and only lose their listener, because their HTTP requests are still running.
// Their responses are still matched and removed, and Tell skips the null listener.
void CRequestBridge::Forget(IRequestBridgeListener* listener)
{
    for (SPending& request : pending)
    {
        if (request.listener == listener)
            request.listener = nullptr;
    }
}

void CRequestBridge::Send(SPending request)
{
    Http::CRequest* sent = new Http::CRequest(
        Http::PACKET_TYPE_POST, "application/json", host.c_str(), BRIDGE_PATH, port, request.body.c_str(),
        static_cast<unsigned int>(request.body.size()), false, https, TIMEOUT_SECONDS, 0);
    // The id is known only after AddRequest, so the entry is stored afterwards. It keeps the body,
    // which a repeat needs.
    request.requestId = transport.AddRequest(sent, this);
    pending.push_back(request);
}

void CRequestBridge::Tell(const SPending& request, const std::vector<std::string>& reached)
{
    if (request.listener != nullptr)
        request.listener->OnRequestCarried(request.tag, reached);
}

void CRequestBridge::OnResponse(const Http::CRequest&, const Http::CResponse& response, int requestId)
{
    for (size_t i = 0; i < pending.size(); ++i)
    {
        if (pending[i].requestId != requestId)
            continue;
        // Copied and erased before anything else, since Send appends to the list and a listener
        // may start another request, either of which can invalidate references into it.
        SPending done = pending[i];
        pending.erase(pending.begin() + static_cast<long>(i));
        const int recipients = static_cast<int>(done.to.size());
        if (response.GetStatus() != Http::CResponse::STATUS_COMPLETED)
        {
            // Only a missing HTTP answer is tried again, and MAX_ATTEMPTS includes the first send.
            // A listener forgotten meanwhile stays null in the copy.
            if (done.attempt < MAX_ATTEMPTS)
            {
                ++done.attempt;
                Send(done);
                return;
            }
            CLog::Warning("Facebook stand-in: a request to %d friends reached nobody: the backend's host did not "
                          "answer (%s)",
                          recipients, response.GetFailure().c_str());
            Tell(done, std::vector<std::string>());
            return;
        }
        std::vector<std::string> missed;
        // The host answered, but not as a bridge, for example with a 404. Sending again is not
        // attempted.
        if (!IsDelivery(response, missed))
        {
            CLog::Warning("Facebook stand-in: a request to %d friends reached nobody: the backend has no request "
                          "bridge (HTTP status %d at /%s)",
                          recipients, static_cast<int>(response.GetHeader().GetStatusCode()), BRIDGE_PATH);
            Tell(done, std::vector<std::string>());
            return;
        }
        std::vector<std::string> reached;
        // Reached means asked for and not missed, in the original order. With 12, 34 and 56 asked
        // for and 34 unknown, the result is 12 and 56. An id the bridge does not mention counts as
        // reached.
        for (const std::string& id : done.to)
        {
            if (std::find(missed.begin(), missed.end(), id) == missed.end())
                reached.push_back(id);
        }
        Tell(done, reached);
        return;
    }
}
} // namespace Fb
