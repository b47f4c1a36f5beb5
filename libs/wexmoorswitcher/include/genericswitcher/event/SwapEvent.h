#pragma once
// The stages of a swap of two swappables: asked for, carried out on the board, found valid or
// refused, and finished.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class SwappableFacet;

class SwapEvent : public Flash::Event
{
public:
    static constexpr CStringId TRY_SWAP{"GenericSwitcher::SwapEvent::TRY_SWAP"};
    static constexpr CStringId SWAPPED{"GenericSwitcher::SwapEvent::SWAPPED"};
    static constexpr CStringId SWAP_VALID{"GenericSwitcher::SwapEvent::SWAP_VALID"};
    static constexpr CStringId SWAP_INVALID{"GenericSwitcher::SwapEvent::SWAP_INVALID"};
    static constexpr CStringId END_SWAP{"GenericSwitcher::SwapEvent::END_SWAP"};

    SwapEvent(const CStringId& type, const SP<SwappableFacet>& first, const SP<SwappableFacet>& second)
        : Flash::Event(type), first(first), second(second)
    {
    }

    // The sender's pieces, valid during the dispatch; a listener that needs them longer copies
    // the SPs.
    const SP<SwappableFacet>& first;
    const SP<SwappableFacet>& second;
};
} // namespace GenericSwitcher
