#pragma once
// The wall clock under the test's control while it lives: the time since 1970 stands still
// until the test moves it.

#include "core/platform/CTimePlatform.h"

class ManualClock : public CTimePlatform::ISource
{
public:
    explicit ManualClock(double secondsSince1970 = 1.7e9) : now(secondsSince1970) { CTimePlatform::SetSource(this); }
    ~ManualClock() override { CTimePlatform::SetSource(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(double seconds) { now += seconds; }

    double GetMonotonicSecs() override { return now; }
    double GetSecsSince1970() override { return now; }

private:
    double now;
};
