/*
 * Destroying a mutex first waits until its current holder lets go.
 */
#include "jsonrpc/async/CMutex.h"

#include <pthread.h>

namespace Async
{
CMutex::~CMutex()
{
    mutex.lock();
    mutex.unlock();
}

uint64_t GetCallingThreadId() { return static_cast<uint64_t>(pthread_self()); }
} // namespace Async
