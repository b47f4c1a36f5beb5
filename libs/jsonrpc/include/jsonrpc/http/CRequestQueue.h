#pragma once
// The requests waiting for a worker, strictly first in, first out. The main thread pushes,
// workers sleep in Pop until there is something to take.

#include "jsonrpc/async/CMutex.h"
#include "jsonrpc/async/CSemaphore.h"

#include <deque>

namespace Http
{
class CRequest;

class CRequestQueue
{
public:
    struct SEntry
    {
        // Null tells the worker that takes it to stop.
        CRequest* request;
        int id;
    };

    CRequestQueue() : nextId(0) {}
    // Deletes requests that nobody took.
    ~CRequestQueue();
    CRequestQueue(const CRequestQueue&) = delete;
    CRequestQueue& operator=(const CRequestQueue&) = delete;

    // Queues the request (the queue owns it until it is popped) and returns its id: 0, 1, 2...
    int Push(CRequest* request);
    // An id from the same count, for a request that is answered without being queued.
    int NextId();
    SEntry Pop();

private:
    std::deque<SEntry> entries;
    Async::CSemaphore queued;
    Async::CMutex mutex;
    int nextId;
};
} // namespace Http
