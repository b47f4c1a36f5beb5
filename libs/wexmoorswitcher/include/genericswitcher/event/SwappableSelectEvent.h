#pragma once
// The board selected a swappable as the first piece of a swap, or let it go.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class SwappableFacet;

class SwappableSelectEvent : public Flash::Event
{
public:
    static constexpr CStringId SELECTED{"GenericSwitcher::SwappableSelectEvent::SELECTED"};
    static constexpr CStringId UNSELECTED{"GenericSwitcher::SwappableSelectEvent::UNSELECTED"};

    SwappableSelectEvent(const CStringId& type, const SP<SwappableFacet>& swappable)
        : Flash::Event(type), swappable(swappable)
    {
    }

    SP<SwappableFacet> swappable;
};
} // namespace GenericSwitcher
