/*
 * Describes a single crack to listeners as a pair of handles, the object that broke and the one
 * that came out.
 */
#pragma once
// A chameleon cracked a craftable next to it into what it holds.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
}

class ChameleonBoosterEffectEvent : public Flash::Event
{
public:
    static constexpr CStringId CHAMELEON_BOOSTER_EFFECT_CRACK{
        "ChameleonBoosterEffectEvent::CHAMELEON_BOOSTER_EFFECT_CRACK"};

    // The type is passed in, not fixed here, so the sender has to give
    // CHAMELEON_BOOSTER_EFFECT_CRACK to reach listeners of that id.
    ChameleonBoosterEffectEvent(const CStringId& type, const SP<GenericSwitcher::BoardObjectFacet>& cracked,
                                const SP<GenericSwitcher::BoardObjectFacet>& created)
        : Flash::Event(type), cracked(cracked), created(created)
    {
    }

    SP<GenericSwitcher::BoardObjectFacet> cracked;
    SP<GenericSwitcher::BoardObjectFacet> created;
};
