/*
 * Drives a CButtonLogic by hand with touch calls and checks what each call answers and where the
 * button ends. The first test is a table: each case sets the two option flags, plays its steps in
 * order on a new button, checking the answers of Down, Move and Up, and then compares the final
 * state and followed touch. Two further tests cover what the table leaves out: a button made
 * inactive while pressed, and the state word, which goes back to 0 only when the state really
 * changes.
 */
#include "core/ui/CButtonLogic.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
enum EOp
{
    DOWN,
    MOVE,
    UP,
    ENABLE,
    DISABLE,
};

struct SStep
{
    EOp op;
    // Touch 3 is the usual finger and 4 a rival one. ENABLE and DISABLE do not read this field or
    // inside.
    bool inside;
    int touch;
    // The call's answer; unused for ENABLE and DISABLE.
    bool result;
};

struct SCase
{
    const char* name;
    bool releaseOnLeave;
    bool captureOnEnter;
    std::vector<SStep> steps;
    int state;
    // -1 when the button follows no touch.
    int trackedTouch;
};

// Not called UP, since that name is already an enumerator of EOp in this scope.
const int UP_STATE = CButtonLogic::STATE_UP;
const int PRESSED = CButtonLogic::STATE_PRESSED;
const int DISABLED = CButtonLogic::STATE_DISABLED;
} // namespace

TEST(ButtonLogic, TouchSequencesPressClickAndLetGo)
{
    // The case "moving off lets the touch go with release on leave" runs like this: Down(true, 3)
    // answers true, Move(false, 3) answers false because leaving drops touch 3, and Up(true, 3)
    // then answers false although it is inside, as no touch is followed any more. The button ends
    // up with touch -1.
    const SCase cases[] = {
        {"down and up inside is a click", false, false, {{DOWN, true, 3, true}, {UP, true, 3, true}}, UP_STATE, -1},
        {"down outside is refused", false, false, {{DOWN, false, 3, false}}, UP_STATE, -1},
        {"up outside is no click", false, false, {{DOWN, true, 3, true}, {UP, false, 3, false}}, UP_STATE, -1},
        {"moving off keeps the touch without release on leave",
         false,
         false,
         {{DOWN, true, 3, true}, {MOVE, false, 3, true}, {UP, true, 3, true}},
         UP_STATE,
         -1},
        {"moving off lets the touch go with release on leave",
         true,
         false,
         {{DOWN, true, 3, true}, {MOVE, false, 3, false}, {UP, true, 3, false}},
         UP_STATE,
         -1},
        {"moving back in presses again",
         false,
         false,
         {{DOWN, true, 3, true}, {MOVE, false, 3, true}, {MOVE, true, 3, true}},
         PRESSED,
         3},
        {"a second finger is refused",
         false,
         false,
         {{DOWN, true, 3, true}, {DOWN, true, 4, false}, {UP, true, 4, false}},
         PRESSED,
         3},
        {"up with any touch lets the followed one go",
         false,
         false,
         {{DOWN, true, 3, true}, {UP, false, -1, false}},
         UP_STATE,
         -1},
        {"a move of another touch is ignored",
         false,
         false,
         {{DOWN, true, 3, true}, {MOVE, false, 4, false}},
         PRESSED,
         3},
        {"capture on enter takes a touch that moves onto the button", false, true, {{MOVE, true, 5, true}}, PRESSED, 5},
        {"without capture a touch moving on is ignored", false, false, {{MOVE, true, 5, false}}, UP_STATE, -1},
        {"disabled refuses a press", false, false, {{DISABLE, false, 0, false}, {DOWN, true, 3, false}}, DISABLED, -1},
        {"disabling lets the touch go",
         false,
         false,
         {{DOWN, true, 3, true}, {DISABLE, false, 0, false}},
         DISABLED,
         -1},
        {"enabling a pressed button changes nothing",
         false,
         false,
         {{DOWN, true, 3, true}, {ENABLE, false, 0, false}},
         PRESSED,
         3},
        {"enabling a disabled button makes it up",
         false,
         false,
         {{DISABLE, false, 0, false}, {ENABLE, false, 0, false}, {DOWN, true, 2, true}},
         PRESSED,
         2},
        {"an up while disabled is no click",
         false,
         false,
         {{DISABLE, false, 0, false}, {UP, true, -1, false}},
         DISABLED,
         -1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new button for each case, so no touch or state carries over from the case before.
        CButtonLogic button;
        button.releaseOnLeave = c.releaseOnLeave;
        button.captureOnEnter = c.captureOnEnter;
        // The index goes into the failure message, since one case may make the same call twice.
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const SStep& step = c.steps[i];
            switch (step.op)
            {
            case DOWN:
                EXPECT_EQ(button.Down(step.inside, step.touch), step.result) << "step " << i;
                break;
            case MOVE:
                EXPECT_EQ(button.Move(step.inside, step.touch), step.result) << "step " << i;
                break;
            case UP:
                EXPECT_EQ(button.Up(step.inside, step.touch), step.result) << "step " << i;
                break;
            case ENABLE:
                button.SetEnabled(true);
                break;
            case DISABLE:
                button.SetEnabled(false);
                break;
            }
        }
        EXPECT_EQ(button.state, c.state);
        EXPECT_EQ(button.trackedTouch, c.trackedTouch);
    }
}

TEST(ButtonLogic, InactiveButtonAnswersFalseButStillDropsItsTouch)
{
    CButtonLogic button;
    // The rest means nothing unless touch 3 is being followed, so a failure here ends the test.
    ASSERT_TRUE(button.Down(true, 3));
    button.active = false;
    EXPECT_FALSE(button.Down(true, 3));
    EXPECT_FALSE(button.Move(true, 3));
    EXPECT_FALSE(button.Up(true, 3));
    // Read after all three calls, so this shows that the touch is gone but not which call dropped
    // it.
    EXPECT_EQ(button.trackedTouch, -1);
    // The state is left as it was: only the touch changed.
    EXPECT_EQ(button.state, CButtonLogic::STATE_PRESSED);
}

TEST(ButtonLogic, EveryChangeOfStateResetsTheStateWord)
{
    CButtonLogic button;
    // Any value other than 0 would do; it only has to make a reset visible.
    button.stateWord = 7;
    button.Down(true, 1);
    EXPECT_EQ(button.stateWord, 0);
    button.stateWord = 7;
    // Pressed already: no change, the word stays.
    button.Down(true, 1);
    EXPECT_EQ(button.stateWord, 7);
    // The word still holds 7 here, so the 0 below can only come from this change from pressed to
    // up.
    button.Up(true, 1);
    EXPECT_EQ(button.stateWord, 0);
}
