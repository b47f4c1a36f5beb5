/*
 * Runs one job on a pthread that is either joined once or detached on destruction, never both.
 */
#include "jsonrpc/async/CThreadPosix.h"

#include "jsonrpc/async/IJob.h"

namespace Async
{
CThreadPosix::CThreadPosix(IJob* job) : handle(), started(false), joined(false)
{
    started = job != nullptr && pthread_create(&handle, nullptr, &CThreadPosix::Run, job) == 0;
}

CThreadPosix::~CThreadPosix()
{
    // A detached thread may still be running its job, so the job must outlive it.
    if (started && !joined)
        pthread_detach(handle);
}

void CThreadPosix::Join()
{
    if (!started || joined)
        return;
    pthread_join(handle, nullptr);
    joined = true;
}

void* CThreadPosix::Run(void* job)
{
    static_cast<IJob*>(job)->Process();
    return nullptr;
}
} // namespace Async
