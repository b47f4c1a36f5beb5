#pragma once
// A POSIX thread that runs one job's Process() and ends when it returns.

#include "jsonrpc/async/IThread.h"

#include <pthread.h>

namespace Async
{
class IJob;

class CThreadPosix : public IThread
{
public:
    // Starts the thread at once; Started() tells whether the system made it.
    explicit CThreadPosix(IJob* job);
    ~CThreadPosix() override;

    bool Started() const { return started; }
    void Join() override;

private:
    static void* Run(void* job);

    pthread_t handle;
    bool started;
    bool joined;
};
} // namespace Async
