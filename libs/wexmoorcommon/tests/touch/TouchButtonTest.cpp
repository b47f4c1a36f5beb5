/*
 * Sends down, move and up touches to a button whose bounds come from a mesh on a scene object, and
 * checks the result of each. A press must start strictly within the bounds; after that the button
 * follows the touch with some tolerance until its release. Hit tests are also made through a moved
 * camera and on a button without an object.
 */
#include "core/mesh/CMesh.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "coretest/SceneFixtures.h"
#include "wexmoorcommon/touch/CAppTouch.h"
#include "wexmoorcommon/touch/CTouchButton.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
CAppTouch At(int phase, float x, float y)
{
    CAppTouch touch;
    // One identifier for every touch, so a move or release belongs to the press before it.
    touch.identifier = 7;
    touch.phase = phase;
    touch.position = Math::CVector2f(x, y);
    return touch;
}

// A button over the quad (100, 200)-(200, 260), placed in the world.
class TouchButtonTest : public ::testing::Test
{
protected:
    TouchButtonTest() : mesh(MakeQuadData(100, 200, 200, 260), false, false), object(nullptr, -1, 0)
    {
        object.SetMesh(&mesh);
        object.Update(false);
        button.SetSceneObject(&object);
    }
    // The mesh belongs to the fixture, so the object lets go of it before the members are
    // destroyed.
    ~TouchButtonTest() override { object.SetMesh(nullptr); }

    // Members are destroyed in reverse order: the button goes before the object it refers to, and
    // the object before its mesh.
    CMesh mesh;
    CSceneObject object;
    CTouchButton button;
};
} // namespace

TEST_F(TouchButtonTest, APressedButtonKeepsItsTouchWithinTenUnitsOfItsBounds)
{
    struct SCase
    {
        const char* name;
        float dragX;
        CTouchButton::EButtonResult move;
        CTouchButton::EButtonResult release;
    };
    const SCase cases[] = {
        {"9 units outside", 209.0f, CTouchButton::BUTTON_MOVE_INSIDE, CTouchButton::BUTTON_UP},
        {"11 units outside", 211.0f, CTouchButton::BUTTON_MOVE_OUTSIDE, CTouchButton::BUTTON_NONE},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        button.Reset();
        // Half a unit inside the right edge at 200, so the drags to 209 and 211 fall on either
        // side of the ten-unit tolerance.
        EXPECT_EQ(button.Touch(At(CAppTouch::PHASE_DOWN, 199.5f, 230.0f), nullptr), CTouchButton::BUTTON_DOWN);
        EXPECT_EQ(button.Touch(At(CAppTouch::PHASE_MOVED, test.dragX, 230.0f), nullptr), test.move);
        EXPECT_EQ(button.Touch(At(CAppTouch::PHASE_UP, test.dragX, 230.0f), nullptr), test.release);
        // The touch is given up after either release, whether or not it counted as a click.
        EXPECT_EQ(button.trackedTouch, -1);
    }
}

TEST_F(TouchButtonTest, AReleaseFiveUnitsOutsideAfterPressingInsideIsAClick)
{
    EXPECT_EQ(button.Touch(At(CAppTouch::PHASE_DOWN, 150, 230), nullptr), CTouchButton::BUTTON_DOWN);
    EXPECT_TRUE(button.IsPressed());
    // No move comes between, so the release applies the tolerance itself: 265 is 5 past the edge
    // at 260.
    EXPECT_EQ(button.Touch(At(CAppTouch::PHASE_UP, 150, 265), nullptr), CTouchButton::BUTTON_UP);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(TouchButtonTest, ADownOutsideIsNothingAndCapturesNoRectangle)
{
    // The bounds' maximum edges are outside.
    for (const Math::CVector2f& position :
         {Math::CVector2f(200, 230), Math::CVector2f(150, 260), Math::CVector2f(99.9f, 230), Math::CVector2f(205, 230)})
    {
        // The point at x 205 would be within the tolerance of a pressed button, but a new press
        // gets none.
        EXPECT_EQ(button.Touch(At(CAppTouch::PHASE_DOWN, position.x, position.y), nullptr), CTouchButton::BUTTON_NONE);
        EXPECT_FALSE(button.IsPressed());
    }
    // The minimum edges are inside.
    EXPECT_TRUE(button.Hit(Math::CVector2f(100, 200), nullptr));
}

TEST_F(TouchButtonTest, TheCameraShiftsTheBoundsAndNoObjectHitsNothing)
{
    CSceneCamera camera(-1, SRectangle{0, 0, 100, 100}, false, CColorf::Black, false, 1.0f);
    camera.transformation.translation = Math::CVector3f(-50, -20, 0);
    // The view is the inverse placement: the bounds move by (+50, +20).
    EXPECT_FALSE(button.Hit(Math::CVector2f(120, 210), &camera));
    // The shifted bounds are (150, 220)-(250, 280). The point (120, 210) lies in the unshifted
    // quad only, while (249, 279) is just inside the far corner.
    EXPECT_TRUE(button.Hit(Math::CVector2f(160, 230), &camera));
    EXPECT_TRUE(button.Hit(Math::CVector2f(249, 279), &camera));

    CTouchButton loose;
    EXPECT_FALSE(loose.Hit(Math::CVector2f(150, 230), nullptr));
    EXPECT_EQ(loose.Touch(At(CAppTouch::PHASE_DOWN, 150, 230), nullptr), CTouchButton::BUTTON_NONE);
    EXPECT_EQ(loose.Touch(At(3, 150, 230), nullptr), CTouchButton::BUTTON_NONE);
}
