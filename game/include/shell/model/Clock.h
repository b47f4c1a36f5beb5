#pragma once
// The present time in whole seconds for the appointment boosters. A test puts a clock of its own
// in its place.

#include "core/platform/CTime.h"

#include <cstdint>

class Clock
{
public:
    virtual ~Clock() {}

    // The platform clock cut to whole seconds.
    virtual int64_t GetSecs() const { return static_cast<int64_t>(CTime::GetSecs()); }
};
