#pragma once
// Makes the threads of the program's workers.

namespace Async
{
class IJob;
class IThread;

class CThreadFactory
{
public:
    // A new thread running job->Process(); null when the system cannot start one. The caller
    // owns the thread, the job must outlive it.
    static IThread* CreateThread(IJob* job);
};
} // namespace Async
