/*
 * Sends touches to a button and checks the result of each phase. A press inside the rectangle
 * makes the button track that touch, and moves and the release are then judged against a rectangle
 * widened by a margin. Release or reset ends the tracking, and a disabled button ignores a press.
 */
#include "core/scene/CSceneObject.h"
#include "coretest/SceneFixtures.h"
#include "wexmoorcommon/touch/CAppTouch.h"
#include "wexmoorcommon/touch/CTouchButton.h"

#include <gtest/gtest.h>

namespace
{
CAppTouch MakeTouch(int phase, float x, float y)
{
    CAppTouch touch;
    // One fixed identifier makes the down, move and up of a test belong to the same touch.
    touch.identifier = 7;
    touch.phase = phase;
    touch.position = Math::CVector2f(x, y);
    return touch;
}

// A button over (0, 0)-(100, 50).
struct SButton
{
    SButton() : object(nullptr, -1, 0), mesh(MakeQuadData(0, 0, 100, 50), false, false), button(&object)
    {
        object.SetMesh(&mesh);
        object.Update(false);
    }
    // object comes before button because the button's constructor takes its address.
    CSceneObject object;
    CMesh mesh;
    CTouchButton button;
};
} // namespace

TEST(TouchButton, PressedButtonKeepsItsTouchWithinTheMargin)
{
    struct SCase
    {
        float moveX;
        CTouchButton::EButtonResult moved;
        float upX;
        // The right edge is at 100: 109 still counts as inside and 111 does not, so the margin
        // reaches between 9 and 11 units.
        CTouchButton::EButtonResult released;
    } const cases[] = {
        {109.0f, CTouchButton::BUTTON_MOVE_INSIDE, 109.0f, CTouchButton::BUTTON_UP},
        {111.0f, CTouchButton::BUTTON_MOVE_OUTSIDE, 111.0f, CTouchButton::BUTTON_NONE},
        {50.0f, CTouchButton::BUTTON_MOVE_INSIDE, 105.0f, CTouchButton::BUTTON_UP},
    };
    for (const SCase& c : cases)
    {
        SButton b;
        EXPECT_EQ(b.button.Touch(MakeTouch(CAppTouch::PHASE_DOWN, 99.0f, 10.0f), nullptr), CTouchButton::BUTTON_DOWN);
        EXPECT_EQ(b.button.Touch(MakeTouch(CAppTouch::PHASE_MOVED, c.moveX, 10.0f), nullptr), c.moved) << c.moveX;
        EXPECT_EQ(b.button.Touch(MakeTouch(CAppTouch::PHASE_UP, c.upX, 10.0f), nullptr), c.released) << c.upX;
        EXPECT_EQ(b.button.trackedTouch, -1);
    }
}

TEST(TouchButton, DownOutsideIsNothingAndCapturesNoRectangle)
{
    SButton b;
    EXPECT_EQ(b.button.Touch(MakeTouch(CAppTouch::PHASE_DOWN, 150.0f, 10.0f), nullptr), CTouchButton::BUTTON_NONE);
    // The value is still 0, not 100 or more, because a missed press stores no hit rectangle.
    EXPECT_EQ(b.button.hitMaxX, 0.0f);
    EXPECT_FALSE(b.button.IsPressed());
}

TEST(TouchButton, ResetReleasesWithoutClickAndDisabledButtonTakesNothing)
{
    SButton b;
    b.button.Touch(MakeTouch(CAppTouch::PHASE_DOWN, 10.0f, 10.0f), nullptr);
    b.button.Reset();
    EXPECT_FALSE(b.button.IsPressed());
    EXPECT_EQ(b.button.trackedTouch, -1);
    b.button.SetEnabled(false);
    // The same point pressed the button above, so the refusal comes from the disabled state and
    // not from the position.
    EXPECT_EQ(b.button.Touch(MakeTouch(CAppTouch::PHASE_DOWN, 10.0f, 10.0f), nullptr), CTouchButton::BUTTON_NONE);
}
