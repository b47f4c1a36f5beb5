/*
 * Gives the caller a started thread to delete, or null if the job is null or starting fails.
 */
#include "jsonrpc/async/CThreadFactory.h"

#include "jsonrpc/async/CThreadPosix.h"

namespace Async
{
IThread* CThreadFactory::CreateThread(IJob* job)
{
    CThreadPosix* thread = new CThreadPosix(job);
    if (!thread->Started())
    {
        delete thread;
        return nullptr;
    }
    return thread;
}
} // namespace Async
