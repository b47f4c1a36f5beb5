#pragma once
// The level screen changed size.

#include "core/math/CVector2i.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class ResizeEvent : public Flash::Event
{
public:
    static constexpr CStringId RESIZE{"GenericSwitcher::ResizeEvent::RESIZE"};

    ResizeEvent(const CStringId& type, const Math::CVector2i& screenSize) : Flash::Event(type), screenSize(screenSize)
    {
    }

    const Math::CVector2i& GetScreenSize() const { return screenSize; }

    // The sender's value, valid during the dispatch.
    const Math::CVector2i& screenSize;
};
} // namespace GenericSwitcher
