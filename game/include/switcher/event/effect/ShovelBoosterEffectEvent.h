#pragma once
// The shovel dug one cell: a piece taken, a craftable cracked, an obstacle hit or a steal
// creature knocked out.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
}

class ShovelBoosterEffectEvent : public Flash::Event
{
public:
    static constexpr CStringId SHOVEL_BOOSTER_EFFECT_REMOVE{"ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_REMOVE"};
    static constexpr CStringId SHOVEL_BOOSTER_EFFECT_CRACK{"ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_CRACK"};
    static constexpr CStringId SHOVEL_BOOSTER_EFFECT_DESTRUCTIBLE{
        "ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_DESTRUCTIBLE"};
    static constexpr CStringId SHOVEL_BOOSTER_EFFECT_STEAL{"ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_STEAL"};

    ShovelBoosterEffectEvent(const CStringId& type, const SP<GenericSwitcher::BoardObjectFacet>& boardObject,
                             const SP<GenericSwitcher::BoardObjectFacet>& created)
        : Flash::Event(type), boardObject(boardObject), created(created)
    {
    }

    SP<GenericSwitcher::BoardObjectFacet> boardObject;
    // What a cracked craftable held; empty otherwise.
    SP<GenericSwitcher::BoardObjectFacet> created;
};
