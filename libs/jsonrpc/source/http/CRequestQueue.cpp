/*
 * Passes owned requests between threads, numbering them under the mutex; what is still queued at
 * destruction is deleted.
 */
#include "jsonrpc/http/CRequestQueue.h"

#include "jsonrpc/http/CRequest.h"

namespace Http
{
CRequestQueue::~CRequestQueue()
{
    for (const SEntry& entry : entries)
        delete entry.request;
}

int CRequestQueue::Push(CRequest* request)
{
    int id;
    {
        Async::CMutexLock lock(mutex);
        id = nextId++;
        entries.push_back(SEntry{request, id});
    }
    queued.Signal();
    return id;
}

int CRequestQueue::NextId()
{
    Async::CMutexLock lock(mutex);
    return nextId++;
}

CRequestQueue::SEntry CRequestQueue::Pop()
{
    // Push signals once per entry, so after this wait the list has a front to take.
    queued.Wait();
    Async::CMutexLock lock(mutex);
    const SEntry entry = entries.front();
    entries.pop_front();
    return entry;
}
} // namespace Http
