#pragma once
// The level's toplist was replaced by a newer one from the shell.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

class GrellSwitcherToplist;

class SwitcherToplistUpdatedEvent : public Flash::Event
{
public:
    static constexpr CStringId SWITCHER_TOPLIST_UPDATED{"SwitcherToplistUpdatedEvent::SWITCHER_TOPLIST_UPDATED"};

    SwitcherToplistUpdatedEvent(const CStringId& type, unsigned int levelId, const SP<GrellSwitcherToplist>& toplist)
        : Flash::Event(type), levelId(levelId), toplist(toplist)
    {
    }

    unsigned int levelId;
    SP<GrellSwitcherToplist> toplist;
};
