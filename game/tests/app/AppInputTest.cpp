/*
 * Feeds platform touches, mouse events and keys into CAppInput and checks what comes out at a
 * recording callback, along with the touch records kept between events. The fixture connects the
 * input to that callback and to a fake keyboard whose held keys a test sets by hand. Its game is
 * twice the screen's size in both directions, so expected positions are the sent ones doubled. A
 * second fixture differs only in turning multi-touch on, which decides whether more than one
 * finger is followed at a time. Records outlive a single call, so the order of events within a
 * test matters.
 */
#include "app/CAppInput.h"
#include "app/IAppInputCallback.h"
#include "core/platform/CKeyCodes.h"
#include "core/platform/CTouch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Stores what it receives in order of arrival. Touches are kept as copies, so each entry still
// shows the state at its own event after the finger has moved on.
class RecordingCallback : public IAppInputCallback
{
public:
    bool OnTouch(const CAppTouch& touch) override
    {
        touches.push_back(touch);
        return false;
    }
    // Both key callbacks write to the same list, so that a test can also check the order between
    // them.
    void OnKey(int key, bool down) override { keys.push_back("key " + std::to_string(key) + (down ? " down" : " up")); }
    void OnDebugKey(int key, bool down) override
    {
        keys.push_back("debug " + std::to_string(key) + (down ? " down" : " up"));
    }

    std::vector<CAppTouch> touches;
    std::vector<std::string> keys;
};

// Stands in for the keyboard: a key counts as down as long as its code is in held, whatever events
// were sent, and ProcessInput changes nothing.
class HeldKeys : public IInputKeyboard
{
public:
    void Init() override {}
    void Release() override {}
    void ProcessInput() override {}
    bool IsKeyDown(int key) const override { return held.count(key) > 0; }

    std::set<int> held;
};

CTouch Touch(float x, float y, intptr_t identity, int phase)
{
    CTouch touch;
    touch.x = x;
    touch.y = y;
    touch.identity = identity;
    touch.phase = phase;
    return touch;
}

// A 640 x 960 screen for a 1280 x 1920 game, as the game sets it up.
class AppInput : public ::testing::Test
{
protected:
    // The default argument lets TEST_F build the fixture without arguments; AppMultiTouch passes
    // true through the same constructor.
    explicit AppInput(bool multiTouch = false)
        : input(Math::CVector2i(1280, 1920), Math::CVector2i(640, 960), SCREEN_ROTATION_0, multiTouch)
    {
        // The input is given the addresses of callback and keyboard. Both are declared before it,
        // so they are built first and destroyed last.
        input.Initialize(&callback, nullptr, nullptr, nullptr, &keyboard);
    }

    RecordingCallback callback;
    HeldKeys keyboard;
    CAppInput input;
};

class AppMultiTouch : public AppInput
{
protected:
    AppMultiTouch() : AppInput(true) {}
};
} // namespace

// Sends one event per platform phase for a finger that has no record yet. Stationary counts as a
// move, cancelled as an up, and a phase outside the known ones, 17, as a down.
TEST_F(AppInput, PositionsAreScaledAndPhasesMapped)
{
    struct SCase
    {
        int platformPhase;
        int phase;
    };
    const SCase cases[] = {
        {CTouch::PHASE_BEGAN, CAppTouch::PHASE_DOWN},       {CTouch::PHASE_MOVED, CAppTouch::PHASE_MOVED},
        {CTouch::PHASE_STATIONARY, CAppTouch::PHASE_MOVED}, {CTouch::PHASE_ENDED, CAppTouch::PHASE_UP},
        {CTouch::PHASE_CANCELLED, CAppTouch::PHASE_UP},     {17, CAppTouch::PHASE_DOWN},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.platformPhase);
        // Drops the closing up of the case before, so that index 0 is this case's event.
        callback.touches.clear();
        input.OnTouch(Touch(100, 200, 5, test.platformPhase));
        ASSERT_EQ(callback.touches.size(), 1u);
        // Checked before the next OnTouch, whose push_back may move the elements and leave this
        // reference dangling.
        const CAppTouch& touch = callback.touches[0];
        EXPECT_EQ(touch.identifier, 5);
        EXPECT_EQ(touch.phase, test.phase);
        // 1280 / 640 = 2 and 1920 / 960 = 2, so (100, 200) becomes (200, 400).
        EXPECT_EQ(touch.position, Math::CVector2f(200, 400));
        // With no earlier record, previous and start positions are the current one, even when the
        // first event is a move or an up.
        EXPECT_EQ(touch.previousPosition, Math::CVector2f(200, 400));
        EXPECT_EQ(touch.startPosition, Math::CVector2f(200, 400));
        // An up leaves no record behind; the others stay for the next case to end.
        input.OnTouch(Touch(100, 200, 5, CTouch::PHASE_ENDED));
        EXPECT_EQ(input.GetActiveTouches().GetSize(), 0);
    }
}

// Follows one finger through its whole life, matching events by identity: the start stays, while
// the previous position is that of the event before.
TEST_F(AppInput, AFingerKeepsItsStartAndPreviousPositions)
{
    input.OnTouch(Touch(10, 20, 3, CTouch::PHASE_BEGAN));
    input.OnTouch(Touch(30, 40, 3, CTouch::PHASE_MOVED));
    input.OnTouch(Touch(30, 40, 3, CTouch::PHASE_STATIONARY));
    input.OnTouch(Touch(50, 60, 3, CTouch::PHASE_CANCELLED));
    ASSERT_EQ(callback.touches.size(), 4u);
    // The position of the down, (10, 20), doubled.
    EXPECT_EQ(callback.touches[1].previousPosition, Math::CVector2f(20, 40));
    EXPECT_EQ(callback.touches[1].position, Math::CVector2f(60, 80));
    // Stationary is a move whose previous position is its position.
    EXPECT_EQ(callback.touches[2].phase, CAppTouch::PHASE_MOVED);
    EXPECT_EQ(callback.touches[2].previousPosition, callback.touches[2].position);
    EXPECT_EQ(callback.touches[3].phase, CAppTouch::PHASE_UP);
    for (const CAppTouch& touch : callback.touches)
        EXPECT_EQ(touch.startPosition, Math::CVector2f(20, 40));
    EXPECT_EQ(input.GetActiveTouches().GetSize(), 0);
}

// The second finger's down, move and up all come while the first is held and all vanish, so five
// events leave two touches.
TEST_F(AppInput, WithoutMultiTouchASecondFingerIsIgnoredUntilTheFirstIsUp)
{
    input.OnTouch(Touch(1, 1, 100, CTouch::PHASE_BEGAN));
    input.OnTouch(Touch(2, 2, 200, CTouch::PHASE_BEGAN));
    input.OnTouch(Touch(3, 3, 200, CTouch::PHASE_MOVED));
    input.OnTouch(Touch(3, 3, 200, CTouch::PHASE_ENDED));
    input.OnTouch(Touch(1, 1, 100, CTouch::PHASE_ENDED));
    ASSERT_EQ(callback.touches.size(), 2u);
    EXPECT_EQ(callback.touches[0].identifier, 100);
    EXPECT_EQ(callback.touches[0].phase, CAppTouch::PHASE_DOWN);
    EXPECT_EQ(callback.touches[1].identifier, 100);
    EXPECT_EQ(callback.touches[1].phase, CAppTouch::PHASE_UP);

    // After the first is lifted, another finger is followed.
    input.OnTouch(Touch(4, 4, 200, CTouch::PHASE_BEGAN));
    ASSERT_EQ(callback.touches.size(), 3u);
    EXPECT_EQ(callback.touches[2].identifier, 200);
}

// The records hold at most 16 fingers, oldest first, and a new one at the end drops the one at
// index 0.
TEST_F(AppMultiTouch, ASeventeenthFingerPushesOutTheOldestRecord)
{
    for (int finger = 1; finger <= 16; ++finger)
        input.OnTouch(Touch(static_cast<float>(finger), 0, finger, CTouch::PHASE_BEGAN));
    EXPECT_EQ(input.GetActiveTouches().GetSize(), 16);
    input.OnTouch(Touch(17, 0, 17, CTouch::PHASE_BEGAN));
    EXPECT_EQ(input.GetActiveTouches().GetSize(), 16);
    // Finger 1 is gone and the others have moved up one place, so index 0 holds finger 2 and index
    // 15 finger 17.
    EXPECT_EQ(input.GetActiveTouches()[0].identifier, 2);
    EXPECT_EQ(input.GetActiveTouches()[15].identifier, 17);
    // No up was sent for the finger that was pushed out.
    EXPECT_EQ(callback.touches.size(), 17u);

    // The first finger moving again starts a new record, as a move from where it is now.
    input.OnTouch(Touch(50, 60, 1, CTouch::PHASE_MOVED));
    const CAppTouch& last = callback.touches.back();
    EXPECT_EQ(last.identifier, 1);
    EXPECT_EQ(last.phase, CAppTouch::PHASE_MOVED);
    // The old start, (2, 0), was lost with the record; the new one is (50, 60) doubled.
    EXPECT_EQ(last.startPosition, Math::CVector2f(100, 120));
    // The returning finger takes a place like any other, so now finger 2 is pushed out and 3 is
    // the oldest.
    EXPECT_EQ(input.GetActiveTouches()[0].identifier, 3);
}

// Builds its own input instead of using the fixture, whose constructor has already called
// Initialize.
TEST(AppInputSetup, InputBeforeInitializeIsDroppedAndSizesFollowUpdates)
{
    RecordingCallback callback;
    CAppInput input(Math::CVector2i(1280, 1920), Math::CVector2i(640, 960), SCREEN_ROTATION_0, false);
    input.OnTouch(Touch(10, 10, 1, CTouch::PHASE_BEGAN));
    input.OnKey(CKeyCodes::KEY_BACK, true);
    EXPECT_EQ(input.GetActiveTouches().GetSize(), 0);

    input.Initialize(&callback, nullptr, nullptr, nullptr, nullptr);
    // The game is now half the screen's size, 768 / 1536 = 0.5, so (100, 200) gives (50, 100).
    input.OnScreenSizeUpdated(Math::CVector2i(768, 1024), Math::CVector2i(1536, 2048));
    input.OnTouch(Touch(100, 200, 1, CTouch::PHASE_BEGAN));
    // One touch, not two: the down sent before Initialize is not delivered afterwards.
    ASSERT_EQ(callback.touches.size(), 1u);
    EXPECT_EQ(callback.touches[0].position, Math::CVector2f(50, 100));

    // A screen without pixels gives positions of 0, not infinities.
    input.OnScreenSizeUpdated(Math::CVector2i(768, 1024), Math::CVector2i(0, 0));
    input.OnTouch(Touch(100, 200, 1, CTouch::PHASE_MOVED));
    EXPECT_EQ(callback.touches[1].position, Math::CVector2f(0, 0));
}

// Only back and menu are translated; 57 passes unchanged. Each event gives two entries, so three
// calls make six.
TEST_F(AppInput, BackAndMenuBecomeTheGameCodesAndEachKeyReachesOnKeyThenOnDebugKey)
{
    input.OnKey(CKeyCodes::KEY_BACK, true);
    input.OnKey(CKeyCodes::KEY_MENU, false);
    input.OnKey(57, true);
    const std::vector<std::string> expected = {"key 65281 down", "debug 65281 down", "key 65282 up",
                                               "debug 65282 up", "key 57 down",      "debug 57 down"};
    EXPECT_EQ(callback.keys, expected);
}

TEST_F(AppInput, TheMousePlaysFingersAndAMirroredSecondWithTheMirrorKey)
{
    input.OnMouseDown(100, 200, 0);
    // The position comes from the last two arguments, (110, 210) doubled; the first two do not
    // enter it.
    input.OnMouseMoved(5, 5, 110, 210);
    input.OnMouseUp(110, 210, 0);
    ASSERT_EQ(callback.touches.size(), 3u);
    EXPECT_EQ(callback.touches[0].identifier, 0);
    EXPECT_EQ(callback.touches[1].position, Math::CVector2f(220, 420));
    EXPECT_EQ(callback.touches[2].phase, CAppTouch::PHASE_UP);

    // Multi-touch is off, so only the mirrored finger (first down) is followed.
    callback.touches.clear();
    // From here each mouse event also plays finger 1, mirrored through the middle of the game
    // area, beside the mouse's own finger 0.
    keyboard.held.insert(CKeyCodes::KEY_MIRROR_TOUCH);
    input.OnMouseDown(100, 200, 0);
    ASSERT_EQ(callback.touches.size(), 1u);
    EXPECT_EQ(callback.touches[0].identifier, 1);
    // The mouse is at (200, 400) in game units; its mirror is (1280 - 200, 1920 - 400).
    EXPECT_EQ(callback.touches[0].position, Math::CVector2f(1080, 1520));
    input.OnMouseMoved(0, 0, 0, 0);
    input.OnMouseUp(0, 0, 0);
    // The mirrored finger moves and lifts; the button's own up then finds no finger down and
    // is reported as a finger of its own.
    ASSERT_EQ(callback.touches.size(), 4u);
    EXPECT_EQ(callback.touches[1].identifier, 1);
    // The corner (0, 0) mirrors to the opposite one, the full game size.
    EXPECT_EQ(callback.touches[1].position, Math::CVector2f(1280, 1920));
    EXPECT_EQ(callback.touches[2].identifier, 1);
    EXPECT_EQ(callback.touches[2].phase, CAppTouch::PHASE_UP);
    EXPECT_EQ(callback.touches[3].identifier, 0);
    EXPECT_EQ(callback.touches[3].phase, CAppTouch::PHASE_UP);
    EXPECT_EQ(input.GetActiveTouches().GetSize(), 0);

    // Buttons beyond the eight known are passed over.
    input.OnMouseDown(1, 1, 8);
    input.OnMouseDown(1, 1, -1);
    EXPECT_EQ(callback.touches.size(), 4u);
}

// The same gesture with both fingers followed: each mouse event gives the mirrored finger first,
// then the mouse's own. The move to (240, 440) in game units puts the mirror at (1040, 1480), so
// the two always add up to (1280, 1920).
TEST_F(AppMultiTouch, TheMirroredFingerAndTheMouseMoveTogether)
{
    keyboard.held.insert(CKeyCodes::KEY_MIRROR_TOUCH);
    input.OnMouseDown(100, 200, 0);
    input.OnMouseMoved(0, 0, 120, 220);
    input.OnMouseUp(120, 220, 0);
    struct SExpected
    {
        int identifier;
        int phase;
        Math::CVector2f position;
    };
    const SExpected expected[] = {
        {1, CAppTouch::PHASE_DOWN, {1080, 1520}},  {0, CAppTouch::PHASE_DOWN, {200, 400}},
        {1, CAppTouch::PHASE_MOVED, {1040, 1480}}, {0, CAppTouch::PHASE_MOVED, {240, 440}},
        {1, CAppTouch::PHASE_UP, {1040, 1480}},    {0, CAppTouch::PHASE_UP, {240, 440}},
    };
    // Asserted, not expected, since the loop indexes the recorded touches by the length of the
    // expected list.
    ASSERT_EQ(callback.touches.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(callback.touches[i].identifier, expected[i].identifier);
        EXPECT_EQ(callback.touches[i].phase, expected[i].phase);
        EXPECT_EQ(callback.touches[i].position, expected[i].position);
    }
}
