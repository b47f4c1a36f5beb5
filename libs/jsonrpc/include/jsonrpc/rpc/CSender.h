#pragma once
// Collects the calls of a frame and posts them as one JSON array per endpoint (host, port and
// path, session query included) over the HTTP transport. Element i of the answer array goes
// to call i, whatever its "id" says; a batch without a readable answer fails every call.
// Each kind of bad answer is logged the first time only: a backend that fails every batch the
// same way would otherwise log a line a request.

#include "jsonrpc/http/IResponseListener.h"
#include "jsonrpc/rpc/ISender.h"

#include <map>
#include <string>
#include <vector>

namespace Http
{
class IHttpAsyncSender;
}

namespace JsonRpc
{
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
        BAD_ANSWER_KINDS
    };

    void FailBatch(CBatch& batch, int status);
    // True the first time the kind is met, when its line is due.
    bool FirstOfKind(EBadAnswer kind);

    std::map<std::string, CBatch> pending;
    std::map<int, CBatch> inFlight;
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
