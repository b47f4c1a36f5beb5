#pragma once
// Collects the calls of a frame and posts them as one JSON array per endpoint (host, port and
// path, session query included) over the HTTP transport. Answer elements go to the calls by
// their "id", in any order; a call whose id is answered never or twice fails, and so does an
// element of an id not asked for (a batch whose calls do not carry distinct ids is matched by
// position). A batch without a readable answer fails every call. Each kind of bad answer is
// logged the first time only: a backend that fails every batch the same way would otherwise
// log a line a request. With a session renewal set, a call made under a session that the
// backend answers as expired is held, unheard, until the session is renewed, and is then sent
// once more under the new one.

#include "core/containers/CVector.h"
#include "jsonrpc/http/IResponseListener.h"
#include "jsonrpc/rpc/ISender.h"

#include <map>
#include <string>
#include <vector>

namespace Http
{
class IHttpAsyncSender;
}

namespace Json
{
class CJsonNode;
}

namespace JsonRpc
{
// Signs in again when the backend has declared a session expired, and then calls the sender's
// ResendHeld (or FailHeld when it cannot).
class ISessionRenewal
{
public:
    virtual ~ISessionRenewal() {}
    // Called after the answer that held the calls has been handed out; again for later ones.
    virtual void OnSessionExpired() = 0;
};

class CSender : public ISender, public Http::IResponseListener
{
public:
    struct SJsonRpcMessage
    {
        SJsonRpcMessage(JsonRpc::IResponseListener* listener, const std::string& body, const std::string& host,
                        const std::string& path, int port, int id)
            : listener(listener), body(body), host(host), path(path), port(port), id(id)
        {
        }

        // Null once the call was cancelled or its listener removed.
        JsonRpc::IResponseListener* listener;
        std::string body;
        std::string host;
        std::string path;
        int port;
        int id;
        // The body's "id"; -1 when it has none that a JSON-RPC answer can name.
        long long envelopeId = -1;
        // Sent again after a session renewal: a second expiry is its failure.
        bool resent = false;
    };

    // The HTTP sender is borrowed and must outlive this one.
    CSender(Http::IHttpAsyncSender* httpSender, bool gzip, bool https, int timeoutSeconds, int tag);
    // Unregisters from the transport and drops every call unheard.
    ~CSender() override;
    CSender(const CSender&) = delete;
    CSender& operator=(const CSender&) = delete;

    void SetRpcStatisticsListener(IRpcStatisticsListener* listener) override;
    int AddRequest(const CRequest& request, JsonRpc::IResponseListener* listener) override;
    void RemoveRequest(int requestId) override;
    void RemoveListener(JsonRpc::IResponseListener* listener) override;
    // flush also asks the transport to send at once.
    void SendAll(bool flush) override;

    // From the transport's poll (Http::IResponseListener; the names of this class's other
    // listener arguments are qualified because the base's name hides JsonRpc's inside it), on the main thread.
    void OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId) override;

    // Borrowed; null (the default) lets expired-session answers through to their listeners.
    void SetSessionRenewal(ISessionRenewal* renewal) { sessionRenewal = renewal; }
    // The held calls go out again with the session query (such as "?_session=KEY", or empty)
    // in place of the one they were made with, at the next SendAll.
    void ResendHeld(const std::string& sessionQuery);
    // The held calls fail (status 1): the session could not be renewed.
    void FailHeld();
    int GetHeldCount() const { return static_cast<int>(held.size()); }
    // An "error" element saying that the session of the call has expired.
    static bool IsSessionExpired(const Json::CJsonNode* element);

private:
    typedef std::vector<SJsonRpcMessage> CBatch;

    enum EBadAnswer
    {
        BAD_ANSWER_HTTP_STATUS,
        BAD_ANSWER_CONTENT_TYPE,
        BAD_ANSWER_UNREADABLE,
        BAD_ANSWER_NOT_ARRAY,
        BAD_ANSWER_SHORT,
        BAD_ANSWER_ERROR_ELEMENT,
        BAD_ANSWER_UNKNOWN_ID,
        BAD_ANSWER_DUPLICATE_ID,
        BAD_ANSWER_SESSION_EXPIRED,
        BAD_ANSWER_KINDS
    };

    void FailBatch(CBatch& batch, int status);
    // The element of each call (null when none or more than one answered it).
    void MatchElements(const CVector<Json::CJsonNode*>& elements, const CBatch& batch,
                       std::vector<const Json::CJsonNode*>& matched, const char* host, unsigned int port);
    // True the first time the kind is met, when its line is due.
    bool FirstOfKind(EBadAnswer kind);

    std::map<std::string, CBatch> pending;
    std::map<int, CBatch> inFlight;
    CBatch held;
    ISessionRenewal* sessionRenewal = nullptr;
    Http::IHttpAsyncSender* httpSender;
    bool gzip;
    bool https;
    int timeoutSeconds;
    int tag;
    IRpcStatisticsListener* statisticsListener;
    int nextId;
    bool logged[BAD_ANSWER_KINDS] = {};
};
} // namespace JsonRpc
