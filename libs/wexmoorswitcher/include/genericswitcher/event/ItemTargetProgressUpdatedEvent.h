#pragma once
// The progress towards one item target was changed, also by 0.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class ItemTargetProgress;

class ItemTargetProgressUpdatedEvent : public Flash::Event
{
public:
    static constexpr CStringId UPDATED{"GenericSwitcher::ItemTargetProgressUpdatedEvent::UPDATED"};

    explicit ItemTargetProgressUpdatedEvent(const SP<ItemTargetProgress>& progress)
        : Flash::Event(UPDATED), progress(progress)
    {
    }

    SP<ItemTargetProgress> progress;
};
} // namespace GenericSwitcher
