#include "jsonrpc/http/CHttpCurlAsyncSender.h"

#include "core/base/CLog.h"
#include "core/platform/CReachability.h"
#include "jsonrpc/async/CThreadFactory.h"
#include "jsonrpc/async/IThread.h"
#include "jsonrpc/http/CConsumer.h"
#include "jsonrpc/http/CRequest.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpc/http/IResponseListener.h"
#include "jsonrpc/tcp/CSenderOpenSsl.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace Http
{
namespace
{
// Requests of every sender not yet finished by a worker, for the runs that wait on them.
std::mutex inFlightMutex;
std::condition_variable inFlightChanged;
int inFlight = 0;
long long finishedTotal = 0;
int longestTimeoutSeconds = 0;
// Beyond a request's own timeout: connecting, and a worker taking up the next request.
const int STALL_MARGIN_SECONDS = 10;
// How often a wait for transfers asks whether to give up.
const std::chrono::milliseconds WAIT_SLICE(20);
// The failure kinds the transport makes itself, beside libcurl's.
const int FAILURE_TOO_LARGE = -1;
const int FAILURE_NOT_SENT = -2;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}
} // namespace

CHttpCurlAsyncSender::CHttpCurlAsyncSender() : polling(false), stopping(false)
{
    // libcurl itself reads none of these; its command-line tool does, and so do we.
    environmentCaFile = Environment("CURL_CA_BUNDLE");
    if (environmentCaFile.empty())
        environmentCaFile = Environment("SSL_CERT_FILE");
    environmentCaDirectory = Environment("SSL_CERT_DIR");
    Tcp::CSenderOpenSsl::LazyInitOpenSSL();
    curl_global_init(CURL_GLOBAL_ALL);
    for (int i = 0; i < WORKER_COUNT; ++i)
    {
        CConsumer* consumer = new CConsumer(queue, *this);
        Async::IThread* thread = Async::CThreadFactory::CreateThread(consumer);
        if (thread == nullptr)
        {
            CLog::Error("HTTP: cannot start worker %d", i);
            delete consumer;
            continue;
        }
        consumers.push_back(consumer);
        threads.push_back(thread);
    }
}

CHttpCurlAsyncSender::~CHttpCurlAsyncSender()
{
    // Running transfers are woken to see the flag; the stop entries queue behind the requests
    // still waiting, which the workers then finish unsent.
    stopping = true;
    for (CConsumer* consumer : consumers)
        consumer->Wake();
    for (size_t i = 0; i < threads.size(); ++i)
        queue.Push(nullptr);
    for (size_t i = 0; i < threads.size(); ++i)
    {
        threads[i]->Join();
        delete threads[i];
        delete consumers[i];
    }
    int cancelled = 0;
    for (const SResponseEntry& entry : finished)
    {
        cancelled += entry.transferError == CURLE_ABORTED_BY_CALLBACK ? 1 : 0;
        delete entry.request;
        delete entry.response;
    }
    if (cancelled > 0)
        CLog::Info("HTTP: %d transfers cancelled on leaving; what they carried waits for the next run", cancelled);
    curl_global_cleanup();
}

int CHttpCurlAsyncSender::AddRequest(CRequest* request, IResponseListener* listener)
{
    if (request == nullptr)
        return -1;
    if (!Network::CReachability::IsInternetReachable())
    {
        // Failed here, never queued: nothing leaves the machine while it counts as offline.
        const int id = queue.NextId();
        CResponse* response =
            new CResponse(CResponseHeader(HEADER_VERSION_RESPONSE, static_cast<EStatusCode>(0), CHeaderFields()),
                          Tcp::CPacket(), 0, 0, CResponse::STATUS_FAILED);
        response->SetFailure("not sent: the network counts as unreachable");
        {
            Async::CMutexLock lock(responseMutex);
            finished.push_back(
                SResponseEntry{request, response, id, CURLE_COULDNT_CONNECT, false, true, false, std::string()});
        }
        if (listener != nullptr)
            registrations.push_back(SResponseCallback{listener, id});
        return id;
    }
    {
        std::lock_guard<std::mutex> lock(inFlightMutex);
        ++inFlight;
        if (request->GetTimeoutSeconds() > longestTimeoutSeconds)
            longestTimeoutSeconds = request->GetTimeoutSeconds();
    }
    const int id = queue.Push(request);
    if (listener != nullptr)
        registrations.push_back(SResponseCallback{listener, id});
    return id;
}

void CHttpCurlAsyncSender::UnregisterResponseListener(IResponseListener* listener)
{
    for (size_t i = 0; i < registrations.size();)
    {
        if (registrations[i].listener == listener)
        {
            registrations[i] = registrations.back();
            registrations.pop_back();
        }
        else
        {
            ++i;
        }
    }
}

void CHttpCurlAsyncSender::UnregisterResponseListener(int requestId)
{
    for (size_t i = 0; i < registrations.size(); ++i)
    {
        if (registrations[i].id == requestId)
        {
            registrations[i] = registrations.back();
            registrations.pop_back();
            return;
        }
    }
}

void CHttpCurlAsyncSender::Finish(CRequest* request, CResponse* response, int id, int transferError, bool tooLarge,
                                  bool plainAgain, const std::string& failureText)
{
    {
        Async::CMutexLock lock(responseMutex);
        finished.push_back(
            SResponseEntry{request, response, id, transferError, tooLarge, false, plainAgain, failureText});
    }
    // Counted only once the answer waits for Poll, so that a wait that ends finds it there.
    {
        std::lock_guard<std::mutex> lock(inFlightMutex);
        --inFlight;
        ++finishedTotal;
    }
    inFlightChanged.notify_all();
}

void CHttpCurlAsyncSender::BeginAwaitedWork()
{
    std::lock_guard<std::mutex> lock(inFlightMutex);
    ++inFlight;
}

void CHttpCurlAsyncSender::EndAwaitedWork()
{
    {
        std::lock_guard<std::mutex> lock(inFlightMutex);
        --inFlight;
        ++finishedTotal;
    }
    inFlightChanged.notify_all();
}

int CHttpCurlAsyncSender::GetTransfersInFlight()
{
    std::lock_guard<std::mutex> lock(inFlightMutex);
    return inFlight;
}

bool CHttpCurlAsyncSender::RefusesGzip(const std::string& peer)
{
    Async::CMutexLock lock(peerMutex);
    return gzipRefused.count(peer) > 0;
}

bool CHttpCurlAsyncSender::MarkRefusesGzip(const std::string& peer)
{
    Async::CMutexLock lock(peerMutex);
    return gzipRefused.insert(peer).second;
}

bool CHttpCurlAsyncSender::WaitForTransfers(bool (*abandon)())
{
    std::unique_lock<std::mutex> lock(inFlightMutex);
    long long finishedBefore = finishedTotal;
    std::chrono::steady_clock::time_point lastFinish = std::chrono::steady_clock::now();
    while (inFlight > 0)
    {
        // In slices: a quit signal cannot wake the condition, only be asked for.
        if (abandon != nullptr && abandon())
            return true;
        inFlightChanged.wait_for(lock, WAIT_SLICE);
        const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
        if (finishedTotal != finishedBefore)
        {
            finishedBefore = finishedTotal;
            lastFinish = now;
        }
        else if (now - lastFinish > std::chrono::seconds(longestTimeoutSeconds + STALL_MARGIN_SECONDS))
        {
            return false;
        }
    }
    return true;
}

void CHttpCurlAsyncSender::Poll()
{
    if (polling)
    {
        CLog::Error("HTTP: Poll called from a response listener; ignored");
        return;
    }
    {
        Async::CMutexLock lock(responseMutex);
        if (finished.empty())
            return;
        delivering.swap(finished);
    }
    polling = true;
    for (const SResponseEntry& entry : delivering)
        Deliver(entry);
    delivering.clear();
    polling = false;
}

void CHttpCurlAsyncSender::Deliver(const SResponseEntry& entry)
{
    // Neither the path nor the body is logged: the path may carry a session key.
    const CRequestHeader& header = entry.request->GetHeader();
    const int failure = entry.tooLarge ? FAILURE_TOO_LARGE : entry.notSent ? FAILURE_NOT_SENT : entry.transferError;
    // Marked once per peer by the worker that met the refusal first.
    if (entry.plainAgain)
        CLog::Warning("HTTP: %s:%u refused a gzip request body; it gets plain bodies from now on",
                      header.GetHost().c_str(), header.GetPort());
    if (failure != CURLE_OK && loggedFailures.insert(failure).second)
    {
        if (entry.notSent)
            CLog::Info("HTTP: offline: request %d to %s:%u not sent; nothing is sent while the network counts as "
                       "unreachable",
                       entry.id, header.GetHost().c_str(), header.GetPort());
        else if (entry.tooLarge)
            CLog::Warning("HTTP: request %d to %s:%u refused: its answer passed the size limit", entry.id,
                          header.GetHost().c_str(), header.GetPort());
        else
            // libcurl's own text says which check failed: a TLS refusal names the certificate
            // problem or the host name the certificate does not match.
            CLog::Warning("HTTP: request %d to %s:%u failed: %s (%d)%s%s", entry.id, header.GetHost().c_str(),
                          header.GetPort(), curl_easy_strerror(static_cast<CURLcode>(entry.transferError)),
                          entry.transferError, entry.failureText.empty() ? "" : ": ", entry.failureText.c_str());
    }

    for (size_t i = 0; i < registrations.size(); ++i)
    {
        if (registrations[i].id != entry.id)
            continue;
        IResponseListener* listener = registrations[i].listener;
        listener->OnResponse(*entry.request, *entry.response, entry.id);
        // The listener may have unregistered or added requests: find the registration again.
        UnregisterResponseListener(entry.id);
        break;
    }
    delete entry.request;
    delete entry.response;
}
} // namespace Http
