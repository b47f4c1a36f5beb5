#include "jsonrpc/http/CHttpCurlAsyncSender.h"

#include "core/base/CLog.h"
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
} // namespace

CHttpCurlAsyncSender::CHttpCurlAsyncSender() : polling(false)
{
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
    // The stop entries queue behind the requests still waiting, which are performed first.
    for (size_t i = 0; i < threads.size(); ++i)
        queue.Push(nullptr);
    for (size_t i = 0; i < threads.size(); ++i)
    {
        threads[i]->Join();
        delete threads[i];
        delete consumers[i];
    }
    for (const SResponseEntry& entry : finished)
    {
        delete entry.request;
        delete entry.response;
    }
    curl_global_cleanup();
}

int CHttpCurlAsyncSender::AddRequest(CRequest* request, IResponseListener* listener)
{
    if (request == nullptr)
        return -1;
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

void CHttpCurlAsyncSender::Finish(CRequest* request, CResponse* response, int id, int transferError, bool tooLarge)
{
    {
        Async::CMutexLock lock(responseMutex);
        finished.push_back(SResponseEntry{request, response, id, transferError, tooLarge});
    }
    // Counted only once the answer waits for Poll, so that a wait that ends finds it there.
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

bool CHttpCurlAsyncSender::WaitForTransfers()
{
    std::unique_lock<std::mutex> lock(inFlightMutex);
    while (inFlight > 0)
    {
        const long long finishedBefore = finishedTotal;
        const std::chrono::seconds stall(longestTimeoutSeconds + STALL_MARGIN_SECONDS);
        if (!inFlightChanged.wait_for(lock, stall, [&] { return inFlight == 0 || finishedTotal != finishedBefore; }))
            return false;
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
    const int failure = entry.tooLarge ? -1 : entry.transferError;
    if (failure != CURLE_OK && loggedFailures.insert(failure).second)
    {
        if (entry.tooLarge)
            CLog::Warning("HTTP: request %d to %s:%u refused: its answer passed the size limit", entry.id,
                          header.GetHost().c_str(), header.GetPort());
        else
            CLog::Warning("HTTP: request %d to %s:%u failed: %s (%d)", entry.id, header.GetHost().c_str(),
                          header.GetPort(), curl_easy_strerror(static_cast<CURLcode>(entry.transferError)),
                          entry.transferError);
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
