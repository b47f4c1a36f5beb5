#pragma once
// Sent through the root context and the current screen's context when the screen changes
// size; views lay themselves out again for the new size. It lives beside the mediators that
// forward it to their views; its name keeps the match-3 library's namespace every screen uses.

#include "core/math/CVector2i.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class ScreenSizeChangedEvent : public Flash::Event
{
public:
    static constexpr CStringId SCREEN_SIZE_CHANGED{"GenericSwitcher::ScreenSizeChangedEvent::SCREEN_SIZE_CHANGED"};

    explicit ScreenSizeChangedEvent(const Math::CVector2i& size) : Flash::Event(SCREEN_SIZE_CHANGED), size(size) {}

    const Math::CVector2i& GetSize() const { return size; }

private:
    // A copy: the sender's value need not outlive the dispatch.
    Math::CVector2i size;
};
} // namespace GenericSwitcher
