/*
 * Collects JSON-RPC calls until SendAll posts them, one HTTP body per target, and hands the
 * elements of the answer back to the calls' listeners. A call moves from pending to inFlight,
 * filed there under the transport's request id, and is dropped once OnResponse has reported it. A
 * call refused for an expired session goes to held instead, until ResendHeld or FailHeld takes it
 * out. A null listener marks a call nobody waits for. Nothing is locked here, so calls,
 * cancellations and answers must not run at the same time on different threads.
 */
#include "jsonrpc/rpc/CSender.h"

#include "core/base/CLog.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpc/http/CRequest.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpc/http/IHttpAsyncSender.h"
#include "jsonrpc/rpc/CRequest.h"
#include "jsonrpc/rpc/CResponse.h"
#include "jsonrpc/rpc/IResponseListener.h"
#include "jsonrpc/rpc/IRpcStatisticsListener.h"

#include <strings.h>

#include <climits>
#include <cstring>

namespace JsonRpc
{
// Used whenever no statistics listener is set, so OnResponse can report without a null check.
NullRpcStatisticsListener mNullRpcStatisticsListener;

namespace
{
const char JSON_CONTENT_TYPE[] = "application/json";
// Found only where the session is the first query parameter, as in "rpc?_session=abc";
// "rpc?a=1&_session=abc" does not count as a call under a session.
const char SESSION_QUERY[] = "?_session=";

// The call body's integer "id", or -1.
long long EnvelopeId(const std::string& body)
{
    Json::CJsonParser parser;
    // The reader takes its length as an int, so a longer body is not parsed and its call counts as
    // one without an id.
    if (body.empty() || body.size() > INT_MAX ||
        !Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(body.data()),
                                 static_cast<int>(body.size())) ||
        !parser.IsValid() || parser.GetRoot() == nullptr)
        return -1;
    const Json::CJsonNode* id = parser.GetRoot()->GetObjectValue("id");
    // A negative id is treated like a missing one, because -1 is the mark MatchElements tests for.
    return id != nullptr && id->GetType() == Json::CJsonNode::JSON_INTEGER && id->GetInteger() >= 0 ? id->GetInteger()
                                                                                                    : -1;
}

// Compares the word at every position of the text, ignoring case: "Session EXPIRED" contains
// "expired" at index 8. An empty text contains nothing.
bool ContainsNoCase(const char* text, const char* word)
{
    const size_t length = std::strlen(word);
    for (const char* at = text; *at != '\0'; ++at)
    {
        if (strncasecmp(at, word, length) == 0)
            return true;
    }
    return false;
}
} // namespace

CSender::CSender(Http::IHttpAsyncSender* httpSender, bool gzip, bool https, int timeoutSeconds, int tag)
    : httpSender(httpSender)
    , gzip(gzip)
    , https(https)
    , timeoutSeconds(timeoutSeconds)
    , tag(tag)
    , statisticsListener(&mNullRpcStatisticsListener)
    , nextId(0)
{
}

CSender::~CSender()
{
    // The transport holds a pointer to this sender for its transfers and would call it after its
    // end.
    if (httpSender != nullptr)
        httpSender->UnregisterResponseListener(this);
}

void CSender::SetRpcStatisticsListener(IRpcStatisticsListener* listener)
{
    statisticsListener = listener != nullptr ? listener : &mNullRpcStatisticsListener;
}

// Queues a call without sending it. The returned id is the one RemoveRequest and the listener use;
// it is neither the transport's request id nor the "id" inside the body.
int CSender::AddRequest(const CRequest& request, JsonRpc::IResponseListener* listener)
{
    const int id = nextId++;
    const std::string key = request.GetHost() + ":" + std::to_string(request.GetPort()) + request.GetPath();
    // Calls with the same host, port and path share a batch and so one HTTP request, in the order
    // they were added.
    CBatch& batch = pending[key];
    batch.emplace_back(listener, request.GetBody(), request.GetHost(), request.GetPath(), request.GetPort(), id);
    batch.back().envelopeId = EnvelopeId(request.GetBody());
    return id;
}

void CSender::SendAll(bool flush)
{
    // Listeners told of a failed post may queue calls: those wait for the next SendAll.
    std::map<std::string, CBatch> sending;
    sending.swap(pending);
    std::string body;
    for (auto& entry : sending)
    {
        CBatch& batch = entry.second;
        body.clear();
        body += '[';
        // Joins the bodies as they are into one JSON array: {"id":1} and {"id":2} become
        // [{"id":1},{"id":2}].
        for (size_t i = 0; i < batch.size(); ++i)
        {
            if (i > 0)
                body += ',';
            body += batch[i].body;
        }
        body += ']';
        // The transport carries at most 4 GB per body; a frame's calls never come near.
        const unsigned int length = body.size() < UINT_MAX ? static_cast<unsigned int>(body.size()) : UINT_MAX;
        // The batch has at least one call, since RemoveRequest erases a batch it empties. Its
        // calls share a key, so the first one gives the address for all.
        const SJsonRpcMessage& first = batch.front();
        Http::CRequest* request =
            new Http::CRequest(Http::PACKET_TYPE_POST, JSON_CONTENT_TYPE, first.host.c_str(), first.path.c_str(),
                               first.port, body.data(), length, gzip, https, timeoutSeconds, tag);
        const int httpId = httpSender != nullptr ? httpSender->AddRequest(request, this) : -1;
        if (httpId < 0)
        {
            // A request given to a transport belongs to the transport, even when it answers with a
            // negative id; only without a transport is it still ours to delete.
            if (httpSender == nullptr)
                delete request;
            CLog::Error("JSON-RPC: cannot post %d calls to %s:%d", static_cast<int>(batch.size()), first.host.c_str(),
                        first.port);
            FailBatch(batch, CResponse::STATUS_ERROR);
            continue;
        }
        // The id is known only now, so the transport must not answer from inside AddRequest:
        // OnResponse would find no batch and drop the answer.
        inFlight[httpId] = std::move(batch);
    }
    if (flush && httpSender != nullptr)
        httpSender->SendAll();
}

// Reports the status with a null result to the calls that still have a listener. The batch itself
// is left for the caller to erase or let go.
void CSender::FailBatch(CBatch& batch, int status)
{
    // Indexed: a listener may cancel later calls of the batch, which only clears their listener.
    for (size_t i = 0; i < batch.size(); ++i)
    {
        JsonRpc::IResponseListener* listener = batch[i].listener;
        if (listener != nullptr)
            listener->OnResponse(CResponse(nullptr, static_cast<CResponse::EStatus>(status)), batch[i].id);
    }
}

void CSender::OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId)
{
    const std::map<int, CBatch>::iterator found = inFlight.find(requestId);
    if (found == inFlight.end())
        return;
    // This reference stays valid when a listener sends new calls, as inserting into a std::map
    // moves no other entry. The batch may be erased only after the last use below.
    CBatch& batch = found->second;

    // Counts the transfer, not the calls: an HTTP 500 that arrived whole stays STATUS_COMPLETED
    // here, and only a timeout or a failed transfer changes it.
    IRpcStatisticsListener::SJsonRpcStatisticsData statistics = {
        response.GetStatistic64(), response.GetStatistic32(),
        IRpcStatisticsListener::SJsonRpcStatisticsData::STATUS_COMPLETED};
    Json::CJsonParser parser;
    const Tcp::CPacket& body = response.GetBody();
    const bool completed = response.GetStatus() == Http::CResponse::STATUS_COMPLETED;
    const int statusCode = response.GetHeader().GetStatusCode();
    const std::string contentType = response.GetHeader().GetFieldValue("Content-Type");
    // A substring search, so that "application/json; charset=utf-8" passes too.
    const bool json = contentType.find(JSON_CONTENT_TYPE) != std::string::npos;
    // The reader's complaint goes into this sender's one line for unreadable answers.
    std::string unreadable = "empty";
    // The tests run left to right, so the reader sees only a whole, non-empty JSON answer whose
    // size fits an int. With a body of no bytes it never runs and the reason stays "empty".
    const bool readable = completed && json && body.GetSize() > 0 && body.GetSize() <= INT_MAX &&
                          Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(body.GetData()),
                                                  static_cast<int>(body.GetSize()), &unreadable) &&
                          parser.IsValid();
    const Json::CJsonNode* root = readable ? parser.GetRoot() : nullptr;
    // Neither the path nor the body is logged: the path may carry a session key.
    const Http::CRequestHeader& header = request.GetHeader();
    const char* host = header.GetHost().c_str();
    const unsigned int port = header.GetPort();

    // The HTTP status is not asked here: a JSON array sent with a 500 is still matched to its
    // calls, and the code matters only when there is no array.
    if (root != nullptr && root->GetType() == Json::CJsonNode::JSON_ARRAY)
    {
        const CVector<Json::CJsonNode*>& elements = *root->GetArray();
        std::vector<const Json::CJsonNode*> matched;
        MatchElements(elements, batch, matched, host, port);
        int errors = 0;
        for (const Json::CJsonNode* element : matched)
            errors += element != nullptr && element->GetObjectValue("error") != nullptr ? 1 : 0;
        if (errors > 0 && FirstOfKind(BAD_ANSWER_ERROR_ELEMENT))
            CLog::Warning("JSON-RPC: %s:%u answered %d of %d calls with an \"error\" element", host, port, errors,
                          static_cast<int>(batch.size()));
        for (size_t i = 0; i < batch.size(); ++i)
        {
            JsonRpc::IResponseListener* listener = batch[i].listener;
            if (listener == nullptr)
                continue;
            // Only a call made under a session can have lost it, and each is sent again once.
            if (sessionRenewal != nullptr && !batch[i].resent && IsSessionExpired(matched[i]) &&
                batch[i].path.find(SESSION_QUERY) != std::string::npos)
            {
                // The held copy keeps listener and id. The batch's own entry loses its listener,
                // as it stays in inFlight until the end of this method and a cancellation could
                // otherwise reach the same listener through it.
                held.push_back(batch[i]);
                batch[i].listener = nullptr;
                continue;
            }
            // An element holding an "error" still counts as answered and goes to the listener;
            // STATUS_ERROR is for calls without a usable element.
            if (matched[i] != nullptr)
                listener->OnResponse(CResponse(matched[i], CResponse::STATUS_ANSWERED), batch[i].id);
            else
                listener->OnResponse(CResponse(nullptr, CResponse::STATUS_ERROR), batch[i].id);
        }
        // Calls held by earlier answers count as well, so the renewal may be told again before
        // ResendHeld or FailHeld empties the list.
        if (!held.empty() && sessionRenewal != nullptr)
        {
            if (FirstOfKind(BAD_ANSWER_SESSION_EXPIRED))
                CLog::Warning("JSON-RPC: %s:%u says the session has expired; %d calls wait for a new sign-in", host,
                              port, static_cast<int>(held.size()));
            sessionRenewal->OnSessionExpired();
        }
    }
    else
    {
        CResponse::EStatus status = CResponse::STATUS_ERROR;
        // Transfers that failed are logged by the transport.
        if (response.GetStatus() == Http::CResponse::STATUS_TIMED_OUT)
        {
            status = CResponse::STATUS_TIMED_OUT;
            statistics.status = IRpcStatisticsListener::SJsonRpcStatisticsData::STATUS_TIMED_OUT;
        }
        else if (!completed)
        {
            statistics.status = IRpcStatisticsListener::SJsonRpcStatisticsData::STATUS_FAILED;
        }
        else
        {
            const bool success = statusCode >= 200 && statusCode <= 299;
            // The first check that fails names the kind: a 404 with an HTML page is logged for its
            // status, not for its content type.
            const EBadAnswer kind = !success          ? BAD_ANSWER_HTTP_STATUS
                                    : !json           ? BAD_ANSWER_CONTENT_TYPE
                                    : root == nullptr ? BAD_ANSWER_UNREADABLE
                                                      : BAD_ANSWER_NOT_ARRAY;
            if (FirstOfKind(kind))
            {
                if (kind == BAD_ANSWER_HTTP_STATUS)
                    CLog::Warning("JSON-RPC: %s:%u answered HTTP %d (%u bytes); its calls fail", host, port, statusCode,
                                  body.GetSize());
                else if (kind == BAD_ANSWER_CONTENT_TYPE)
                    CLog::Warning("JSON-RPC: %s:%u answered content type \"%.64s\", not JSON; its calls fail", host,
                                  port, contentType.c_str());
                else if (kind == BAD_ANSWER_UNREADABLE)
                    CLog::Warning("JSON-RPC: unreadable answer from %s:%u (%s); its calls fail", host, port,
                                  unreadable.c_str());
                else
                    CLog::Warning("JSON-RPC: %s:%u answered a JSON value that is not an array; its calls fail", host,
                                  port);
            }
        }
        FailBatch(batch, status);
    }
    statisticsListener->OnRequestComplete(statistics);
    inFlight.erase(requestId);
}

// Fills matched with one element or null per call, in batch order. With calls 7 and 8 and the
// answer [8, 7], matched[0] is the second element and matched[1] the first.
void CSender::MatchElements(const CVector<Json::CJsonNode*>& elements, const CBatch& batch,
                            std::vector<const Json::CJsonNode*>& matched, const char* host, unsigned int port)
{
    matched.assign(batch.size(), nullptr);
    std::map<long long, size_t> byId;
    for (size_t i = 0; i < batch.size(); ++i)
    {
        // One call without an id, or two sharing one, makes the whole batch fall back to matching
        // by position: ids 1, 1, 2 leave byId empty.
        if (batch[i].envelopeId < 0 || !byId.emplace(batch[i].envelopeId, i).second)
        {
            byId.clear();
            break;
        }
    }
    if (byId.empty())
    {
        // Calls that no id tells apart can only be matched by position.
        for (int i = 0; i < elements.GetSize() && i < static_cast<int>(batch.size()); ++i)
            matched[static_cast<size_t>(i)] = elements[i];
        if (elements.GetSize() < static_cast<int>(batch.size()) && FirstOfKind(BAD_ANSWER_SHORT))
            CLog::Warning("JSON-RPC: %s:%u answered %d elements for %d calls; the calls without one fail", host, port,
                          elements.GetSize(), static_cast<int>(batch.size()));
        return;
    }
    std::vector<int> answers(batch.size(), 0);
    int unknown = 0;
    for (const Json::CJsonNode* element : elements)
    {
        const Json::CJsonNode* id = element != nullptr ? element->GetObjectValue("id") : nullptr;
        const std::map<long long, size_t>::const_iterator found =
            id != nullptr && id->GetType() == Json::CJsonNode::JSON_INTEGER ? byId.find(id->GetInteger()) : byId.end();
        if (found == byId.end())
        {
            ++unknown;
            continue;
        }
        // The first answer to a call is kept, a second takes it away and a third leaves it null,
        // as nothing tells which one is right.
        if (++answers[found->second] == 1)
            matched[found->second] = element;
        else
            matched[found->second] = nullptr;
    }
    int missing = 0;
    int twice = 0;
    for (size_t i = 0; i < batch.size(); ++i)
    {
        missing += answers[i] == 0 ? 1 : 0;
        twice += answers[i] > 1 ? 1 : 0;
    }
    if (unknown > 0 && FirstOfKind(BAD_ANSWER_UNKNOWN_ID))
        CLog::Warning("JSON-RPC: %s:%u answered %d elements with an id not asked for; ignored", host, port, unknown);
    if (twice > 0 && FirstOfKind(BAD_ANSWER_DUPLICATE_ID))
        CLog::Warning("JSON-RPC: %s:%u answered %d calls more than once; those calls fail", host, port, twice);
    if (missing > 0 && FirstOfKind(BAD_ANSWER_SHORT))
        CLog::Warning("JSON-RPC: %s:%u left %d of %d calls unanswered; those calls fail", host, port, missing,
                      static_cast<int>(batch.size()));
}

// Servers are recognised by the wording of error.message, which must hold both words in either
// order; "Your session has Expired" qualifies, "token expired" does not. A missing element, error
// or string gives false.
bool CSender::IsSessionExpired(const Json::CJsonNode* element)
{
    const Json::CJsonNode* error = element != nullptr ? element->GetObjectValue("error") : nullptr;
    const Json::CJsonNode* message = error != nullptr ? error->GetObjectValue("message") : nullptr;
    if (message == nullptr || message->GetType() != Json::CJsonNode::JSON_STRING || message->GetString() == nullptr)
        return false;
    return ContainsNoCase(message->GetString(), "session") && ContainsNoCase(message->GetString(), "expired");
}

// Puts the held calls back into pending under the new session; they leave with the next SendAll.
// Calls cancelled meanwhile are dropped.
void CSender::ResendHeld(const std::string& sessionQuery)
{
    CBatch resending;
    resending.swap(held);
    for (SJsonRpcMessage& message : resending)
    {
        if (message.listener == nullptr)
            continue;
        const size_t query = message.path.find(SESSION_QUERY);
        // Cuts from the session to the end of the path, so parameters behind it go too:
        // "rpc?_session=old&x=1" becomes "rpc" before the new query is added.
        if (query != std::string::npos)
            message.path.erase(query);
        message.path += sessionQuery;
        message.resent = true;
        // Built like the key in AddRequest, so that a resent call joins new calls to the same
        // target.
        const std::string key = message.host + ":" + std::to_string(message.port) + message.path;
        pending[key].push_back(message);
    }
}

void CSender::FailHeld()
{
    CBatch failing;
    // Emptied before the listeners run, so that FailBatch does not walk a list they can change.
    failing.swap(held);
    FailBatch(failing, CResponse::STATUS_ERROR);
}

// Asking marks the kind as logged. In a condition it therefore has to come last, or a kind would
// be used up without a line written.
bool CSender::FirstOfKind(EBadAnswer kind)
{
    if (logged[kind])
        return false;
    logged[kind] = true;
    return true;
}

// Cancels one call wherever it is and tells its listener at once. Queued and held calls are taken
// out; one in flight keeps its place. An unknown id does nothing.
void CSender::RemoveRequest(int requestId)
{
    for (auto entry = pending.begin(); entry != pending.end(); ++entry)
    {
        CBatch& batch = entry->second;
        for (size_t i = 0; i < batch.size(); ++i)
        {
            if (batch[i].id != requestId)
                continue;
            JsonRpc::IResponseListener* listener = batch[i].listener;
            // Out of the queue before the listener hears of it, which may queue calls itself.
            batch.erase(batch.begin() + static_cast<long>(i));
            // SendAll reads the front of each batch and must not meet an empty one.
            if (batch.empty())
                pending.erase(entry);
            if (listener != nullptr)
                listener->OnResponse(CResponse(nullptr, CResponse::STATUS_CANCELLED), requestId);
            return;
        }
    }
    for (size_t i = 0; i < held.size(); ++i)
    {
        if (held[i].id != requestId)
            continue;
        JsonRpc::IResponseListener* listener = held[i].listener;
        held.erase(held.begin() + static_cast<long>(i));
        if (listener != nullptr)
            listener->OnResponse(CResponse(nullptr, CResponse::STATUS_CANCELLED), requestId);
        return;
    }
    for (auto& entry : inFlight)
    {
        for (SJsonRpcMessage& message : entry.second)
        {
            if (message.id != requestId)
                continue;
            JsonRpc::IResponseListener* listener = message.listener;
            // The entry stays, because answers may be matched by position. Its listener is cleared
            // before the callback, so the coming answer is not reported as well.
            message.listener = nullptr;
            if (listener != nullptr)
                listener->OnResponse(CResponse(nullptr, CResponse::STATUS_CANCELLED), requestId);
            return;
        }
    }
}

// Forgets a listener without calling it, unlike RemoveRequest. Its pending calls are still posted
// and their answers ignored, while its held calls are dropped by ResendHeld.
void CSender::RemoveListener(JsonRpc::IResponseListener* listener)
{
    for (SJsonRpcMessage& message : held)
    {
        if (message.listener == listener)
            message.listener = nullptr;
    }
    for (auto& entry : pending)
    {
        for (SJsonRpcMessage& message : entry.second)
        {
            if (message.listener == listener)
                message.listener = nullptr;
        }
    }
    for (auto& entry : inFlight)
    {
        for (SJsonRpcMessage& message : entry.second)
        {
            if (message.listener == listener)
                message.listener = nullptr;
        }
    }
}
} // namespace JsonRpc
