#pragma once
// The engine's clock: time since start-up and the wall-clock time, read from the platform
// clock. Init runs once during start-up, before the first frame.

#include <cstdint>

class CTime
{
public:
    static void Init();
    // Milliseconds since Init.
    static uint64_t GetMs();
    // Seconds since Init.
    static double GetSecs();
    // Wall-clock seconds since 1 January 1970 (UTC); independent of Init.
    static int64_t GetSecsSince1970();
};
