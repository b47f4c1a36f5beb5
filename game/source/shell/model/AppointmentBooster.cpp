#include "shell/model/AppointmentBooster.h"

#include "shell/model/Clock.h"

int64_t AppointmentBooster::GetAmount() const
{
    if (timeToNextItem <= 0)
        return amount;
    // Only the next item is counted, however long ago it fell due: the backend hands out the
    // rest at its next update.
    return GetTimeLeft() <= 0 ? amount + 1 : amount;
}

int64_t AppointmentBooster::GetTimeLeft() const { return lastUpdateTime + timeToNextItem - clock.GetSecs(); }

unsigned int AppointmentBooster::GetPercentageComplete() const
{
    // The backend may report an item that takes no time: it is as good as complete.
    const unsigned int interval = static_cast<unsigned int>(regenerationInterval);
    if (interval == 0)
        return 100;
    // On the low 32 bits and unsigned, so a time before the last update reads as complete.
    const unsigned int elapsed =
        static_cast<unsigned int>(regenerationInterval - timeToNextItem - lastUpdateTime + clock.GetSecs());
    const unsigned int percentage = (elapsed * 100u) / interval;
    return percentage > 100 ? 100 : percentage;
}
