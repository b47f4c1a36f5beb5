#pragma once
// Destructibles were hit and each lost one health point.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class DestructibleFacet;

class DestructiblesLostHealthEvent : public Flash::Event
{
public:
    static constexpr CStringId LOST_HEALTH{"GenericSwitcher::DestructiblesLostHealthEvent::LOST_HEALTH"};

    DestructiblesLostHealthEvent(const CStringId& type, const CVector<SP<DestructibleFacet>>& destructibles)
        : Flash::Event(type), destructibles(destructibles)
    {
    }

    // A copy.
    CVector<SP<DestructibleFacet>> destructibles;
};
} // namespace GenericSwitcher
