#pragma once
// A counting semaphore: Wait blocks until the count is above zero and takes one.

#include <condition_variable>
#include <mutex>

namespace Async
{
class CSemaphore
{
public:
    explicit CSemaphore(int count = 0) : count(count) {}
    CSemaphore(const CSemaphore&) = delete;
    CSemaphore& operator=(const CSemaphore&) = delete;

    void Wait();
    void Signal();

private:
    std::mutex mutex;
    std::condition_variable available;
    int count;
};
} // namespace Async
