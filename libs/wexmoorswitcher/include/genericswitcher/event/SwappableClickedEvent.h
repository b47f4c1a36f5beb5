#pragma once
// The player tapped a cell of the board; the swappable there, or none.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class SwappableFacet;

class SwappableClickedEvent : public Flash::Event
{
public:
    static constexpr CStringId CLICKED{"GenericSwitcher::SwappableClickedEvent::CLICKED"};

    SwappableClickedEvent(const CStringId& type, const SP<SwappableFacet>& clickedSwappable)
        : Flash::Event(type), clickedSwappable(clickedSwappable)
    {
    }

    const SP<SwappableFacet>& GetClickedSwappable() const { return clickedSwappable; }

    // May be empty.
    SP<SwappableFacet> clickedSwappable;
};
} // namespace GenericSwitcher
