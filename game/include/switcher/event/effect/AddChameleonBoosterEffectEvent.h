#pragma once
// The chameleon booster dropped chameleons in place of pieces.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
}

class AddChameleonBoosterEffectEvent : public Flash::Event
{
public:
    static constexpr CStringId ADD{"AddChameleonBoosterEffectEvent::ADD"};

    AddChameleonBoosterEffectEvent(const CStringId& type,
                                   const CVector<SP<GenericSwitcher::BoardObjectFacet>>& chameleons,
                                   const CVector<unsigned int>& replacedInstanceIds)
        : Flash::Event(type), chameleons(chameleons), replacedInstanceIds(replacedInstanceIds)
    {
    }

    // The chameleons and the instance ids of the pieces they replaced, in the same order.
    CVector<SP<GenericSwitcher::BoardObjectFacet>> chameleons;
    CVector<unsigned int> replacedInstanceIds;
};
