/*
 * Counts permits under one mutex, so a Signal that comes before its Wait is not lost.
 */
#include "jsonrpc/async/CSemaphore.h"

namespace Async
{
void CSemaphore::Wait()
{
    std::unique_lock<std::mutex> lock(mutex);
    available.wait(lock, [this] { return count > 0; });
    --count;
}

void CSemaphore::Signal()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++count;
    }
    available.notify_one();
}
} // namespace Async
