/*
 * Checks the events that carry touches and button presses to listeners. A touch event takes its
 * type from the button's result and refers to the touch it was built from. It starts out consumed,
 * and a listener can clear that flag for the sender to read after the dispatch. A button event
 * uses the pressed button itself as its type.
 */
#include "wexmoorcommon/flash/TouchEvent.h"

#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

TEST(TouchEvent, TypeFollowsTheButtonResult)
{
    struct SCase
    {
        int result;
        const CStringId* type;
    };
    const SCase cases[] = {
        {CTouchButton::BUTTON_DOWN, &Flash::TouchEvent::DOWN},
        {CTouchButton::BUTTON_UP, &Flash::TouchEvent::UP},
        {CTouchButton::BUTTON_MOVE_INSIDE, &Flash::TouchEvent::MOVE_INSIDE},
        {CTouchButton::BUTTON_MOVE_OUTSIDE, &Flash::TouchEvent::MOVE_OUTSIDE},
        {CTouchButton::BUTTON_NONE, &Flash::TouchEvent::UP},
        {9, &Flash::TouchEvent::UP},
    };
    CAppTouch touch;
    touch.identifier = 3;
    for (const SCase& c : cases)
    {
        Flash::TouchEvent event(touch, static_cast<CTouchButton::EButtonResult>(c.result));
        // Addresses are compared: the event hands out the shared type constant and the caller's
        // touch, not copies, so the touch must outlive the event.
        EXPECT_EQ(&event.GetType(), c.type) << c.result;
        EXPECT_EQ(&event.GetTouch(), &touch);
        EXPECT_TRUE(event.IsConsumed());
    }
}

TEST(TouchEvent, ListenerLetsTheTouchGoOn)
{
    Flash::EventDispatcher dispatcher;
    int seenIdentifier = 0;
    dispatcher.AddEventListener(Flash::TouchEvent::DOWN,
                                [&](const Flash::Event& event)
                                {
                                    // The cast holds because the DOWN event dispatched here is a
                                    // TouchEvent.
                                    const Flash::TouchEvent& touchEvent = static_cast<const Flash::TouchEvent&>(event);
                                    seenIdentifier = touchEvent.GetTouch().identifier;
                                    // The flag can be changed through a const reference, and the
                                    // change lands in the sender's own event.
                                    touchEvent.SetConsumed(false);
                                });

    CAppTouch touch;
    touch.identifier = 12;
    touch.phase = CAppTouch::PHASE_DOWN;
    Flash::TouchEvent event(touch, CTouchButton::BUTTON_DOWN);
    dispatcher.DispatchEvent(event);
    EXPECT_EQ(seenIdentifier, 12);
    EXPECT_FALSE(event.IsConsumed());
}

TEST(TouchEvent, FreeTouchRecord)
{
    CAppTouch touch;
    // A new record has identifier -1 and the phase UP, so it stands for no finger on the screen.
    EXPECT_EQ(touch.identifier, -1);
    EXPECT_EQ(touch.phase, CAppTouch::PHASE_UP);
}

TEST(ButtonPressedEvent, CarriesItsButtonAsType)
{
    Flash::EventDispatcher dispatcher;
    int back = 0;
    int menu = 0;
    dispatcher.AddEventListener(Flash::ButtonPressedEvent::BACK_BUTTON, [&](const Flash::Event&) { ++back; });
    dispatcher.AddEventListener(Flash::ButtonPressedEvent::MENU_BUTTON, [&](const Flash::Event&) { ++menu; });
    dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    EXPECT_EQ(back, 1);
    // Listeners are chosen by type, so the menu listener stays silent when the back button is
    // sent.
    EXPECT_EQ(menu, 0);
}
