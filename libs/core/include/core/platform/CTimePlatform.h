#pragma once
// The platform clock under CTime: time since start-up and the wall-clock time. Elapsed time
// is read from a monotonic clock so that a change of the system time never makes it run
// backwards. Tests install their own source to drive time without sleeping.

#include <cstdint>

class CTimePlatform
{
public:
    class ISource
    {
    public:
        virtual ~ISource() {}
        // Seconds on a clock that never goes backwards; its zero is arbitrary.
        virtual double GetMonotonicSecs() = 0;
        // Seconds since 1 January 1970, UTC.
        virtual double GetSecsSince1970() = 0;
    };

    // Null restores the system clock. The source is borrowed and must outlive its use.
    static void SetSource(ISource* source);

    // Records the start time.
    static void Init();
    // Milliseconds since Init, truncated.
    static uint64_t GetMs();
    // Seconds since Init.
    static double GetSecs();
    // Wall-clock seconds since 1 January 1970, truncated.
    static int64_t GetSecsSince1970();
};
