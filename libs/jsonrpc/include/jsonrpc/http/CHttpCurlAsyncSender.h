#pragma once
// The HTTP transport: four worker threads perform requests with libcurl, and the main
// thread's Poll hands the answers to their listeners in the order the workers finished them.
// TLS peers are verified against the system's certificates (or the CA named by the setting or
// libcurl's usual environment variables), host names included; redirects go to http or https
// only, and never from https to http. A failed transfer is logged the first time its kind
// (libcurl's error, an answer too large, the network off) is met, not once a request, with
// libcurl's account of it, which names the check a TLS peer failed; never with the path, which
// may carry a session key. While the network counts as unreachable nothing is sent: each request
// fails at once. A peer that refuses gzip bodies gets plain ones from then on.

#include "jsonrpc/async/CMutex.h"
#include "jsonrpc/http/CRequestQueue.h"
#include "jsonrpc/http/IHttpAsyncSender.h"

#include <atomic>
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

    // Starts the workers and reads the CA settings of the environment: CURL_CA_BUNDLE or else
    // SSL_CERT_FILE names a certificate file, SSL_CERT_DIR a folder of hashed certificates.
    CHttpCurlAsyncSender();
    // Cancels every transfer at once: those running end where they are, those queued are never
    // sent, and no listener hears of them. Whatever their callers keep waits for the next run.
    ~CHttpCurlAsyncSender() override;
    CHttpCurlAsyncSender(const CHttpCurlAsyncSender&) = delete;
    CHttpCurlAsyncSender& operator=(const CHttpCurlAsyncSender&) = delete;

    // Main thread. The request may start before this returns. Ids count from 0; a null
    // request is refused with -1. Offline the request is not sent and fails at the next Poll.
    int AddRequest(CRequest* request, IResponseListener* listener) override;
    void UnregisterResponseListener(IResponseListener* listener) override;
    void UnregisterResponseListener(int requestId) override;
    // Certificates (PEM) trusted in place of the system's file, e.g. a private CA's; empty leaves
    // the environment's choice or the system's. Set before the first request; peers and host
    // names are verified either way.
    void SetCaFile(const std::string& path) { caFile = path; }
    const std::string& GetCaFile() const { return caFile.empty() ? environmentCaFile : caFile; }
    // The folder of certificates SSL_CERT_DIR names; empty for the system's.
    const std::string& GetCaDirectory() const { return environmentCaDirectory; }
    // Requests start as soon as they are queued: nothing to do.
    bool SendAll() override { return true; }

    // Main thread, once per frame: delivers every answer finished since the last poll, then
    // deletes requests and responses, heard or not. Listeners may add requests and unregister
    // listeners, but must not poll.
    void Poll();

    // Workers hand a finished request over here. transferError is libcurl's result (0 when the
    // transfer completed); tooLarge tells that the answer passed the transport's limits;
    // plainAgain that its peer refused the gzip body and was asked again with a plain one;
    // failureText is libcurl's account of a failure, logged with it.
    void Finish(CRequest* request, CResponse* response, int id, int transferError, bool tooLarge,
                bool plainAgain = false, const std::string& failureText = std::string());
    // Workers: true once the sender is being destroyed, when transfers end where they are.
    bool IsStopping() const { return stopping; }
    // Workers: whether the peer ("host:port") refused a gzip body before; marking it is true the
    // first time only.
    bool RefusesGzip(const std::string& peer);
    bool MarkRefusesGzip(const std::string& peer);

    // Requests of every sender of the process that a worker has not finished yet.
    static int GetTransfersInFlight();
    // Blocks until every sender's requests are finished and waiting for a Poll. False when no
    // transfer finished for longer than the longest timeout a request was given (plus a margin):
    // each transfer ends within its own timeout, so that means a transfer that can never end.
    // True at once when abandon, asked every few milliseconds, says so (the user quits).
    static bool WaitForTransfers(bool (*abandon)() = nullptr);
    // Work on what a transfer brought that goes on off the frame (the check of a downloaded
    // file): counted with the transfers, so that runs whose frames wait for the network take in
    // its outcome at the same frame however loaded the machine is.
    static void BeginAwaitedWork();
    static void EndAwaitedWork();

private:
    struct SResponseEntry
    {
        CRequest* request;
        CResponse* response;
        int id;
        int transferError;
        bool tooLarge;
        // Failed without being sent: the network counts as unreachable.
        bool notSent;
        bool plainAgain;
        std::string failureText;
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
    std::atomic<bool> stopping;
    std::string caFile;
    std::string environmentCaFile;
    std::string environmentCaDirectory;
    // Guards gzipRefused, which workers read and add to.
    Async::CMutex peerMutex;
    std::set<std::string> gzipRefused;
    // Main thread only: the kinds of failure already logged; -1 stands for answers too large, -2
    // for requests not sent offline.
    std::set<int> loggedFailures;
};
} // namespace Http
