#pragma once
// A running thread. Deleting one that was never joined lets it run on detached.

namespace Async
{
class IThread
{
public:
    IThread() = default;
    virtual ~IThread() {}
    IThread(const IThread&) = delete;
    IThread& operator=(const IThread&) = delete;

    // Waits until the thread has ended.
    virtual void Join() = 0;
};
} // namespace Async
