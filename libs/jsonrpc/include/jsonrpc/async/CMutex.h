#pragma once
// A recursive mutex, and the scope that holds it.

#include <cstdint>
#include <mutex>

namespace Async
{
class CMutex
{
public:
    CMutex() = default;
    // Waits for a holder before the mutex goes away.
    ~CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    void Lock() { mutex.lock(); }
    void Unlock() { mutex.unlock(); }

private:
    std::recursive_mutex mutex;
};

class CMutexLock
{
public:
    explicit CMutexLock(CMutex& mutex) : mutex(mutex) { mutex.Lock(); }
    ~CMutexLock() { mutex.Unlock(); }
    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;

private:
    CMutex& mutex;
};

// The calling thread's identity.
uint64_t GetCallingThreadId();
} // namespace Async
