/*
 * Checks that a screen size event carries its own copy of the size, unaffected by what the caller
 * does with its variable afterwards.
 */
#include "robotlegs/ScreenSizeChangedEvent.h"

#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

TEST(ScreenSizeChangedEvent, CarriesACopyOfTheSize)
{
    Flash::EventDispatcher dispatcher;
    Math::CVector2i seen;
    dispatcher.AddEventListener(GenericSwitcher::ScreenSizeChangedEvent::SCREEN_SIZE_CHANGED,
                                [&](const Flash::Event& event) {
                                    seen = static_cast<const GenericSwitcher::ScreenSizeChangedEvent&>(event).GetSize();
                                });

    Math::CVector2i size(1024, 768);
    GenericSwitcher::ScreenSizeChangedEvent event(size);
    // Overwritten before the dispatch: an event that kept a reference would report 1 by 1.
    size = Math::CVector2i(1, 1);
    dispatcher.DispatchEvent(event);
    EXPECT_EQ(seen, Math::CVector2i(1024, 768));
}
