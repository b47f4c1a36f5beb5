#pragma once
// The engine clock under a test's control while the object lives: CTime starts at 0 ms and
// moves only when the test advances it, so intervals are tested without sleeping.

#include "core/platform/CTime.h"
#include "core/platform/CTimePlatform.h"

class TestClock : public CTimePlatform::ISource
{
public:
    TestClock()
    {
        CTimePlatform::SetSource(this);
        CTime::Init();
    }
    ~TestClock() override { CTimePlatform::SetSource(nullptr); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    void AdvanceMs(int ms) { nowMs += ms; }

    // Started at 0; later times lead by 0.4 ms so that truncating to whole milliseconds gives
    // exactly the milliseconds advanced, whatever the rounding of the division.
    double GetMonotonicSecs() override { return nowMs == 0 ? 0.0 : (static_cast<double>(nowMs) + 0.4) / 1000.0; }
    double GetSecsSince1970() override { return 1.0e9 + static_cast<double>(nowMs) / 1000.0; }

private:
    long long nowMs = 0;
};
