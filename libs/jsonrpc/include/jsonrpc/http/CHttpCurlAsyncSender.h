#pragma once
// The HTTP transport: four worker threads perform requests with libcurl, and the main
// thread's Poll hands the answers to their listeners in the order the workers finished them.
// TLS peers are verified against the system's certificates, host names included; redirects go
// to http or https only, and never from https to http. A failed transfer is logged the first
// time its kind (libcurl's error, or an answer too large) is met, not once a request.

#include "jsonrpc/async/CMutex.h"
#include "jsonrpc/http/CRequestQueue.h"
#include "jsonrpc/http/IHttpAsyncSender.h"

#include <set>
#include <string>
#include <vector>

namespace Async
{
class IThread;
}

namespace Http
{
class CConsumer;
class CResponse;

class CHttpCurlAsyncSender : public IHttpAsyncSender
{
public:
    static constexpr int WORKER_COUNT = 4;

    // Starts the workers.
    CHttpCurlAsyncSender();
    // Every request still queued is performed (each within its timeout) before the workers
    // stop; no listener hears of them.
    ~CHttpCurlAsyncSender() override;
    CHttpCurlAsyncSender(const CHttpCurlAsyncSender&) = delete;
    CHttpCurlAsyncSender& operator=(const CHttpCurlAsyncSender&) = delete;

    // Main thread. The request may start before this returns. Ids count from 0; a null
    // request is refused with -1.
    int AddRequest(CRequest* request, IResponseListener* listener) override;
    void UnregisterResponseListener(IResponseListener* listener) override;
    void UnregisterResponseListener(int requestId) override;
    // Certificates (PEM) trusted in place of the system's, e.g. a test server's own; empty for the
    // system's. Set before the first request; peers and host names are verified either way.
    void SetCaFile(const std::string& path) { caFile = path; }
    const std::string& GetCaFile() const { return caFile; }
    // Requests start as soon as they are queued: nothing to do.
    bool SendAll() override { return true; }

    // Main thread, once per frame: delivers every answer finished since the last poll, then
    // deletes requests and responses, heard or not. Listeners may add requests and unregister
    // listeners, but must not poll.
    void Poll();

    // Workers hand a finished request over here. transferError is libcurl's result (0 when the
    // transfer completed); tooLarge tells that the answer passed the transport's limits.
    void Finish(CRequest* request, CResponse* response, int id, int transferError, bool tooLarge);

    // Requests of every sender of the process that a worker has not finished yet.
    static int GetTransfersInFlight();
    // Blocks until every sender's requests are finished and waiting for a Poll. False when no
    // transfer finished for longer than the longest timeout a request was given (plus a margin):
    // each transfer ends within its own timeout, so that means a transfer that can never end.
    static bool WaitForTransfers();

private:
    struct SResponseEntry
    {
        CRequest* request;
        CResponse* response;
        int id;
        int transferError;
        bool tooLarge;
    };

    struct SResponseCallback
    {
        IResponseListener* listener;
        int id;
    };

    void Deliver(const SResponseEntry& entry);

    std::vector<CConsumer*> consumers;
    std::vector<Async::IThread*> threads;
    CRequestQueue queue;
    // Guards finished, which workers append to.
    Async::CMutex responseMutex;
    std::vector<SResponseEntry> finished;
    // Main thread only: the answers being delivered, taken from finished in one swap so that
    // workers never wait for listeners.
    std::vector<SResponseEntry> delivering;
    std::vector<SResponseCallback> registrations;
    bool polling;
    std::string caFile;
    // Main thread only: the kinds of failure already logged; -1 stands for answers too large.
    std::set<int> loggedFailures;
};
} // namespace Http
