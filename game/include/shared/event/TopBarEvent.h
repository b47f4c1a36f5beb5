/*
 * Carries nothing but its type id, so the constant passed to the constructor is the whole request.
 * Show and hide, enable and disable, freeze and unfreeze form pairs, while setup has no
 * counterpart.
 */
#pragma once
// Requests to the shell's top bar.

#include "wexmoorcommon/flash/Event.h"

class TopBarEvent : public Flash::Event
{
public:
    static constexpr CStringId SHOW_TOP_BAR{"TopBarEvent::SHOW_TOP_BAR"};
    static constexpr CStringId HIDE_TOP_BAR{"TopBarEvent::HIDE_TOP_BAR"};
    static constexpr CStringId ENABLE_TOP_BAR{"TopBarEvent::ENABLE_TOP_BAR"};
    static constexpr CStringId DISABLE_TOP_BAR{"TopBarEvent::DISABLE_TOP_BAR"};
    static constexpr CStringId SETUP_TOP_BAR{"TopBarEvent::SETUP_TOP_BAR"};
    static constexpr CStringId FREEZE_SOFT_CURRENCY_VIEW{"TopBarEvent::FREEZE_SOFT_CURRENCY_VIEW"};
    static constexpr CStringId UNFREEZE_SOFT_CURRENCY_VIEW{"TopBarEvent::UNFREEZE_SOFT_CURRENCY_VIEW"};

    explicit TopBarEvent(const CStringId& type) : Flash::Event(type) {}
};
