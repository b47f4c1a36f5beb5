#pragma once
// A booster that refills over time: the backend gives the time of its last update, the time one
// item takes and the time left to the next; the booster counts an item that has fallen due but
// has not been handed out yet. All times are whole seconds on the Clock.

#include "shell/model/Booster.h"

class Clock;

class AppointmentBooster : public Booster
{
public:
    AppointmentBooster(const SP<BoosterDescription>& description, int64_t amount, const Clock& clock,
                       int64_t lastUpdateTime, int64_t regenerationInterval, int64_t timeToNextItem, bool available)
        : Booster(description, amount, available)
        , clock(clock)
        , lastUpdateTime(lastUpdateTime)
        , regenerationInterval(regenerationInterval)
        , timeToNextItem(timeToNextItem)
    {
    }

    // The stored amount, plus one when the next item is due; at most one pending item counts.
    int64_t GetAmount() const override;
    // Negative once the next item is due.
    int64_t GetTimeLeft() const;
    // 0 to 100. An interval of 0 counts as complete.
    unsigned int GetPercentageComplete() const;

private:
    const Clock& clock;
    int64_t lastUpdateTime;
    int64_t regenerationInterval;
    int64_t timeToNextItem;
};
