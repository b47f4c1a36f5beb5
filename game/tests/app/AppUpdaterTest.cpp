/*
 * Drives a CAppUpdater through hand-made frames, touches, keys and size changes, and checks what
 * reaches a recording root context, a renderer or a loading screen. The access helper marks an
 * updater loaded and hands it those recorders, so a case starts in a running state without real
 * loading. Each Update call gets a timer advanced once by the host's step, and the recorders' logs
 * then show what ran and in which order. Flash::TimerManager is shared by the whole process, so
 * delays created in one case must be removed before the next.
 */
#include "app/CAppUpdater.h"
#include "core/platform/CKeyCodes.h"
#include "core/scene/CSceneObject.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/SceneFixtures.h"
#include "gametest/AppUpdaterTestAccess.h"
#include "shared/event/DebugKeyPressedEvent.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Every call builds a new timer and advances it once, so the updater sees just this step and no
// total from earlier frames.
CTimer HostFrame(float seconds)
{
    CTimer timer;
    timer.Advance(seconds);
    return timer;
}

// The three positions differ in both coordinates, so a test comparing them notices if two fields
// are swapped on the way to the event.
CAppTouch Touch(int phase)
{
    CAppTouch touch;
    touch.identifier = 4;
    touch.phase = phase;
    touch.position = Math::CVector2f(30, 40);
    touch.previousPosition = Math::CVector2f(20, 30);
    touch.startPosition = Math::CVector2f(10, 20);
    return touch;
}

// A loaded driver for a 1280 x 1920 game on 640 x 960 pixels, without GL, with a recording
// root context; loading is taken as done, so no engine systems exist.
class AppUpdater : public ::testing::Test
{
protected:
    // The updater is built before the context because members initialise in declaration order; the
    // body then hands the context over and must not delete it later. The listeners are registered
    // for the root only: the module's log entries need no registration.
    AppUpdater()
        : updater(nullptr, nullptr, Math::CVector2i(1280, 1920), Math::CVector2i(640, 960), nullptr,
                  CTextureManager::TEXTURE_RESOLUTION_LOW, OPENGL_ES_2_0, nullptr, PLATFORM_LINUX, 60, nullptr, nullptr,
                  nullptr, nullptr)
        , context(new RecordingRootContext())
    {
        AppUpdaterTestAccess::SetLoaded(updater);
        AppUpdaterTestAccess::GiveRootContext(updater, context);
        context->ListenOnRoot(Flash::ButtonPressedEvent::BACK_BUTTON);
        context->ListenOnRoot(Flash::ButtonPressedEvent::MENU_BUTTON);
        context->ListenOnRoot(GenericSwitcher::ScreenSizeChangedEvent::SCREEN_SIZE_CHANGED);
    }

    CAppUpdater updater;
    // Owned by the updater.
    RecordingRootContext* context;
};
} // namespace

TEST_F(AppUpdater, TheFrameStepIsClampedToAtMostATenthOfASecondAndNeverBelowZero)
{
    struct SCase
    {
        const char* name;
        float hostStep;
        float step;
        // Of two delays of 0.15 s and 0.25 s, how many fall due in the frame: the timer
        // manager advances twice by the step.
        int delaysDue;
    };
    // A stall of 0.5 s becomes a step of 0.1 s, so the two timer passes reach 0.2 s: the 0.15 s
    // delay is due and the 0.25 s one is not. Unclamped, both would fire. A frame of 1/60 s
    // reaches about 0.033 s and fires neither. NaN has its own case because each ordered
    // comparison with it is false, so a simple limit check could let it through.
    const SCase cases[] = {
        {"a stall", 0.5f, 0.1f, 1},
        {"a usual frame", 1.0f / 60.0f, 1.0f / 60.0f, 0},
        {"exactly the limit", 0.1f, 0.1f, 1},
        {"a clock set back", -0.25f, 0.0f, 0},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f, 0},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A new updater per case keeps the total time at zero beforehand, so after one Update the
        // total must equal that single step.
        CAppUpdater fresh(nullptr, nullptr, Math::CVector2i(1280, 1920), Math::CVector2i(640, 960), nullptr,
                          CTextureManager::TEXTURE_RESOLUTION_LOW, OPENGL_ES_2_0, nullptr, PLATFORM_LINUX, 60, nullptr,
                          nullptr, nullptr, nullptr);
        AppUpdaterTestAccess::SetLoaded(fresh);
        int due = 0;
        Flash::TimerManager& timers = Flash::TimerManager::Get();
        SP<Flash::Timer> short_ = timers.CreateDelayedExecution(
            0.15f, [&due]() { ++due; }, Flash::Timer::REPEAT_NONE);
        SP<Flash::Timer> long_ = timers.CreateDelayedExecution(
            0.25f, [&due]() { ++due; }, Flash::Timer::REPEAT_NONE);

        EXPECT_TRUE(fresh.Update(HostFrame(test.hostStep)));
        EXPECT_FLOAT_EQ(fresh.GetTimer().GetFrameTime(), test.step);
        // The expected value is widened from float because 0.1f as a double differs from 0.1 by
        // far more than this comparison tolerates.
        EXPECT_DOUBLE_EQ(fresh.GetTimer().GetTime(), static_cast<double>(test.step));
        EXPECT_EQ(due, test.delaysDue);
        // Both callbacks hold a reference to the local counter, and a delay that has not fired
        // would otherwise survive into the next case and run with a dangling reference.
        timers.RemoveTimer(short_);
        timers.RemoveTimer(long_);
    }
}

TEST_F(AppUpdater, UpdateIsFalseExactlyWhenTheRootContextAsksToExit)
{
    EXPECT_TRUE(updater.Update(HostFrame(0.016f)));
    EXPECT_EQ(context->updates, 1);
    // The request is read anew in each frame and not remembered: once the flag is cleared, Update
    // returns true again.
    context->exitRequested = true;
    EXPECT_FALSE(updater.Update(HostFrame(0.016f)));
    context->exitRequested = false;
    EXPECT_TRUE(updater.Update(HostFrame(0.016f)));
}

// A screen left may be on the stack until everything of its frame has run, the second pass of
// the timers included: only then are the screens left freed.
TEST_F(AppUpdater, AFrameEndsOnceAfterTheScreensUpdateAndTheTimersSecondPass)
{
    // Due after the first pass of a 16 ms frame, within the second.
    SP<Flash::Timer> due = Flash::TimerManager::Get().CreateDelayedExecution(
        0.02f, [this]() { context->frames.push_back("timer"); }, Flash::Timer::REPEAT_NONE);
    // The first pass brings the delay to 0.016 s, short of 0.02 s, and the second to 0.032 s, so
    // the timer entry lands between the screens' update and the end of the frame. The second frame
    // has no timer entry because the delay does not repeat.
    updater.Update(HostFrame(0.016f));
    updater.Update(HostFrame(0.016f));
    EXPECT_EQ(context->frames, (std::vector<std::string>{"update", "timer", "end frame", "update", "end frame"}));
    Flash::TimerManager::Get().RemoveTimer(due);
}

TEST(AppUpdaterContextLoss, LostFramesNeitherUpdateNorDrawUntilTheRecoveryEnds)
{
    struct SCase
    {
        const char* name;
        // A second loss after this many recovery frames; 0 for none.
        int secondLossAfter;
        // A second loss after frame 4 discards the progress made so far, so the full count of
        // recovery steps runs again on top of those 4 frames.
        int lostFrames;
    };
    const SCase cases[] = {
        {"one loss", 0, CAppUpdater::RECOVERY_STEPS},
        {"a second loss during the recovery starts it again", 4, 4 + CAppUpdater::RECOVERY_STEPS},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Declared before the updater, and so destroyed after it: the recorder is still in place
        // while the updater is torn down.
        GLCallRecorder gl;
        CAppUpdater updater(nullptr, nullptr, Math::CVector2i(1280, 1920), Math::CVector2i(640, 960), nullptr,
                            CTextureManager::TEXTURE_RESOLUTION_LOW, OPENGL_ES_2_0, nullptr, PLATFORM_LINUX, 60,
                            nullptr, nullptr, nullptr, nullptr);
        AppUpdaterTestAccess::SetLoaded(updater);
        RecordingRootContext* context = new RecordingRootContext();
        AppUpdaterTestAccess::GiveRootContext(updater, context);
        // Render is called in this test alone, so the scene and the recording renderer are
        // supplied here and not in the fixture.
        AppUpdaterTestAccess::GiveScene(updater, new CScene(nullptr, false, false, 288, 2048));
        RecordingRenderer* renderer = new RecordingRenderer();
        AppUpdaterTestAccess::GiveRenderer(updater, renderer);
        int fired = 0;
        // At 1 ms this delay would fire in the first pass of any live 16 ms frame, so a count
        // still at zero shows that timers stand still during recovery too.
        SP<Flash::Timer> delay = Flash::TimerManager::Get().CreateDelayedExecution(
            0.001f, [&fired]() { ++fired; }, Flash::Timer::REPEAT_NONE);

        updater.AppRecreateContext();
        // Even an exit request is not heard while the context is lost.
        context->exitRequested = true;
        for (int frame = 1; frame <= test.lostFrames; ++frame)
        {
            ASSERT_TRUE(updater.IsContextLost()) << frame;
            // The loss is checked before Update and must hold even on the last lost frame, since
            // it is that frame's Update which ends it.
            EXPECT_TRUE(updater.Update(HostFrame(0.016f)));
            // The last recovery step ends the loss, so that frame draws again.
            if (frame < test.lostFrames)
            {
                updater.Render();
                EXPECT_TRUE(renderer->clears.empty()) << frame;
            }
            if (frame == test.secondLossAfter)
                updater.AppRecreateContext();
        }
        EXPECT_FALSE(updater.IsContextLost());
        EXPECT_EQ(context->updates, 0);
        EXPECT_EQ(fired, 0);
        updater.Render();
        // No earlier Render cleared anything, so all of these clears come from the single call
        // above.
        EXPECT_EQ(renderer->clears.size(), 5u);

        // The request has to be withdrawn first, or this live frame would return false. The same
        // frame then runs the first screen update and fires the waiting delay once.
        context->exitRequested = false;
        EXPECT_TRUE(updater.Update(HostFrame(0.016f)));
        EXPECT_EQ(context->updates, 1);
        EXPECT_EQ(fired, 1);
        Flash::TimerManager::Get().RemoveTimer(delay);
    }
}

// While the context is lost, new sizes are held back and a later one replaces an earlier one. Two
// changes arrive after the first recovery frame, yet the loading screen hears one size, 1080 x
// 1920, and only when recovery completes.
TEST(AppUpdaterContextLoss, ASizeChangeDuringRecoveryIsAppliedAtItsEndWithTheLastSize)
{
    CAppUpdater updater(nullptr, nullptr, Math::CVector2i(1280, 1920), Math::CVector2i(640, 960), nullptr,
                        CTextureManager::TEXTURE_RESOLUTION_LOW, OPENGL_ES_2_0, nullptr, PLATFORM_LINUX, 60, nullptr,
                        nullptr, nullptr, nullptr);
    AppUpdaterTestAccess::SetLoaded(updater);
    FixedLoadingScreen* screen = new FixedLoadingScreen();
    AppUpdaterTestAccess::GiveLoadingScreen(updater, screen);

    updater.AppRecreateContext();
    updater.Update(HostFrame(0.016f));
    updater.UpdateProjection(Math::CVector2i(768, 1024), Math::CVector2i(1536, 2048));
    updater.ScreenSizeChanged(Math::CVector2i(768, 1024));
    updater.UpdateProjection(Math::CVector2i(1080, 1920), Math::CVector2i(540, 960));
    updater.ScreenSizeChanged(Math::CVector2i(1080, 1920));
    EXPECT_TRUE(screen->sizes.empty());
    // Counting starts at 2 because one recovery frame has already run before the size changes.
    for (int frame = 2; frame <= CAppUpdater::RECOVERY_STEPS; ++frame)
        updater.Update(HostFrame(0.016f));
    EXPECT_EQ(screen->sizes, std::vector<Math::CVector2i>{Math::CVector2i(1080, 1920)});
}

TEST_F(AppUpdater, TouchesAreDroppedWhileLoadingOrWhileTheLoadingScreenIsUp)
{
    struct SCase
    {
        const char* name;
        bool loaded;
        int screenState;
        bool contextLost;
        bool dispatched;
    };
    // Only the first case meets all three conditions: loaded, loading screen hidden, context
    // intact. Each other case breaks exactly one of them, so a failure points to the condition
    // that was not honoured.
    const SCase cases[] = {
        {"running", true, ILoadingScreen::STATE_HIDDEN, false, true},
        {"still loading", false, ILoadingScreen::STATE_HIDDEN, false, false},
        {"loading screen showing", true, ILoadingScreen::STATE_SHOWING, false, false},
        {"loading screen in state 2", true, 2, false, false},
        {"loading screen fading out", true, ILoadingScreen::STATE_FADING_OUT, false, false},
        {"context lost", true, ILoadingScreen::STATE_HIDDEN, true, false},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        CAppUpdater fresh(nullptr, nullptr, Math::CVector2i(1280, 1920), Math::CVector2i(640, 960), nullptr,
                          CTextureManager::TEXTURE_RESOLUTION_LOW, OPENGL_ES_2_0, nullptr, PLATFORM_LINUX, 60, nullptr,
                          nullptr, nullptr, nullptr);
        if (test.loaded)
            AppUpdaterTestAccess::SetLoaded(fresh);
        RecordingRootContext* root = new RecordingRootContext();
        AppUpdaterTestAccess::GiveRootContext(fresh, root);
        root->ListenOnRoot(Flash::ButtonPressedEvent::BACK_BUTTON);
        FixedLoadingScreen* screen = new FixedLoadingScreen();
        screen->state = test.screenState;
        AppUpdaterTestAccess::GiveLoadingScreen(fresh, screen);
        if (test.contextLost)
            fresh.AppRecreateContext();

        // The mask starts with a single bit so that a change is visible: a dispatched touch turns
        // 8 into 12, adding bit 4, while dropped input must leave the camera untouched.
        fresh.GetCameras()->mInterleavedCamera.layerMask = 8;
        // OnTouch returns false whether the touch is dispatched or dropped, so the log has to tell
        // the two apart. The back key is sent too, because it is held back under the same
        // conditions.
        EXPECT_FALSE(fresh.OnTouch(Touch(CAppTouch::PHASE_DOWN)));
        fresh.OnKey(CKeyCodes::KEY_APP_BACK, true);
        const std::vector<std::string> expected =
            test.dispatched ? std::vector<std::string>{"module touch", "root back", "module back"}
                            : std::vector<std::string>{};
        EXPECT_EQ(root->log, expected);
        // Hit-testing sees both interleaved layers.
        EXPECT_EQ(fresh.GetCameras()->mInterleavedCamera.layerMask, test.dispatched ? 12 : 8);
    }
}

TEST_F(AppUpdater, OnlyTouchesGoingDownReachTheScreenModule)
{
    for (int phase : {CAppTouch::PHASE_DOWN, CAppTouch::PHASE_MOVED, CAppTouch::PHASE_UP})
        EXPECT_FALSE(updater.OnTouch(Touch(phase)));
    // An assertion that stops the test is needed here, since the next line reads element 0.
    ASSERT_EQ(context->touches.size(), 1u);
    const ScreenTouchEvent& event = context->touches[0];
    EXPECT_EQ(event.touchId, 4);
    EXPECT_EQ(event.phase, 0);
    EXPECT_EQ(event.position, Math::CVector2f(30, 40));
    EXPECT_EQ(event.previousPosition, Math::CVector2f(20, 30));
    EXPECT_EQ(event.startPosition, Math::CVector2f(10, 20));
}

TEST_F(AppUpdater, BackAndMenuReachTheRootFirstAndTheModuleOnlyWithoutADialog)
{
    struct SCase
    {
        const char* name;
        int key;
        bool down;
        bool modals;
        std::vector<std::string> log;
    };
    // A dialog blocks only the module's share: the root still hears the key. Releases produce
    // nothing with or without a dialog. KEY_BACK is accepted directly, whereas KEY_MENU has no
    // effect in this form and KEY_MENU_ALTERNATIVE does.
    const SCase cases[] = {
        {"back", CKeyCodes::KEY_APP_BACK, true, false, {"root back", "module back"}},
        {"back with a dialog open", CKeyCodes::KEY_APP_BACK, true, true, {"root back"}},
        {"the device's back code", CKeyCodes::KEY_BACK, true, false, {"root back", "module back"}},
        {"menu", CKeyCodes::KEY_APP_MENU, true, false, {"root menu", "module menu"}},
        {"the other menu code", CKeyCodes::KEY_MENU_ALTERNATIVE, true, true, {"root menu"}},
        {"back released", CKeyCodes::KEY_APP_BACK, false, false, {}},
        {"menu released", CKeyCodes::KEY_APP_MENU, false, true, {}},
        {"a development key", CKeyCodes::KEY_DEBUG_ROTATE, true, false, {}},
        {"the device's menu code before mapping", CKeyCodes::KEY_MENU, true, false, {}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // All cases share the fixture's context, so entries of the previous key must go before the
        // next comparison.
        context->log.clear();
        context->modalsActive = test.modals;
        updater.OnKey(test.key, test.down);
        EXPECT_EQ(context->log, test.log);
    }
}

TEST_F(AppUpdater, TheModuleDebugKeyGoesOnlyIntoTheModuleWithItsCode)
{
    int code = 0;
    // This listener sits on the context's own dispatcher and fails the test if called, which
    // proves the event bypasses it on its way to the module.
    context->dispatcher.AddEventListener(DebugKeyPressedEvent::DEBUG_KEY_PRESSED,
                                         [](const Flash::Event&) { ADD_FAILURE() << "the shell heard the debug key"; });
    context->onModuleEvent = [&code](const Flash::Event& event)
    {
        if (const DebugKeyPressedEvent* key = dynamic_cast<const DebugKeyPressedEvent*>(&event))
            code = key->key;
    };
    // The release is sent first and must leave the log empty, so the single entry checked later
    // can only come from the press.
    updater.OnDebugKey(CKeyCodes::KEY_DEBUG_MODULE, false);
    EXPECT_TRUE(context->log.empty());
    updater.OnDebugKey(CKeyCodes::KEY_DEBUG_MODULE, true);
    EXPECT_EQ(context->log, std::vector<std::string>{"module debug key"});
    EXPECT_EQ(code, 78);
}

TEST_F(AppUpdater, ASizeChangeCentresTheRootContextAndTellsRootAndModule)
{
    FixedLoadingScreen* screen = new FixedLoadingScreen();
    AppUpdaterTestAccess::GiveLoadingScreen(updater, screen);
    // Odd sizes show how the centre is rounded: 1081 / 2 gives 540 and 1919 / 2 gives 959, whole
    // numbers with the half dropped.
    updater.ScreenSizeChanged(Math::CVector2i(1081, 1919));
    EXPECT_EQ(context->sceneObject.GetTransformation().translation, Math::CVector3f(540, 959, 0));
    EXPECT_TRUE(context->sceneObject.GetTransformation().changed);
    // With the context intact the size arrives within the call itself, with no Update needed,
    // unlike during recovery.
    EXPECT_EQ(screen->sizes, std::vector<Math::CVector2i>{Math::CVector2i(1081, 1919)});
    const std::vector<std::string> expected = {"root size", "module size"};
    // The order matters as well as the content: the root hears of the new size before the module
    // does.
    EXPECT_EQ(context->log, expected);
}
