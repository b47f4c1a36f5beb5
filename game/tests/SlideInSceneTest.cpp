/*
 * Runs a banner through its slide-in, hold, slide-out and callback on a clock stepped by hand, and
 * checks the exact frame of each change. Start builds the scene, Frame moves the tracks and then
 * the timers, and the callback notes the frame it came in. Touches, missing tracks and cancelling
 * are each run through the same steps.
 */
#include "switcher/view/playback/SlideInScene.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "coretest/LogCapture.h"
#include "gametest/StillTrack.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/view/playback/SlideInSceneBuilder.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A banner with "SlideIn" and "SlideOut" tracks of 0.5 s each (either may be left out), run
// in frames of 0.125 s with the timer manager advanced once per frame.
struct SBanner
{
    SBanner() : timelines(locator), step(timelines), root(nullptr, -1, 0), banner(&root, -1, 0) {}

    void Tracks(bool slideIn, bool slideOut)
    {
        // The ids are told apart by address, which works because the list holds pointers to the
        // two static ids themselves.
        for (const CStringId* name : {&SlideInScene::SLIDE_IN, &SlideInScene::SLIDE_OUT})
        {
            if ((name == &SlideInScene::SLIDE_IN && !slideIn) || (name == &SlideInScene::SLIDE_OUT && !slideOut))
                continue;
            CSceneObjectAnimation* track = CSceneObjectAnimations::AddAnimation(&banner, *name, new StillTrack(0.5f));
            track->clock.loopCount = 0;
            track->layer = name == &SlideInScene::SLIDE_IN ? 0 : 1;
        }
    }
    void Start(float holdTime = SlideInSceneBuilder::DEFAULT_HOLD_TIME)
    {
        SlideInSceneBuilder builder;
        builder.SetSceneObject(SP<ManagedSceneObject>(new ManagedSceneObject(banner)));
        builder.data.holdTime = holdTime;
        // The callback keeps a pointer to this banner, so the banner must stay in place while the
        // scene can still call back. A second call would show as a second entry.
        builder.data.callback = [this]() { calledAt.push_back(frame); };
        scene = builder.Build(timers, step);
    }
    // The order sets the frame numbers. The slide-in ends in the track update of frame 4, and the
    // hold then gets its first timer update in that same frame, so 16 updates end in frame 19.
    // With the timers first, the hold would end a frame later.
    void Frame()
    {
        ++frame;
        timer.Advance(0.125f);
        CSceneObjectAnimations::Update(&root, 0.125f);
        timers.Update(timer);
    }
    bool SlidingOut() { return CSceneObjectAnimations::IsPlaying(&banner, SlideInScene::SLIDE_OUT); }
    // The frame in which the slide-out started.
    int RunUntilSlideOut()
    {
        // The limit lets a scene that does not slide out fail with a wrong frame number instead of
        // looping for ever.
        for (int i = 0; i < 100 && !SlidingOut(); ++i)
            Frame();
        return frame;
    }

    // Members are built in this order: timelines needs locator, step needs timelines, and banner
    // needs root as its parent.
    Robotlegs::ServiceLocator locator;
    GenericSwitcher::TimelineManager timelines;
    GenericSwitcher::TimelineBasedPlaybackStep step;
    Flash::TimerManager timers;
    CSceneObject root;
    CSceneObject banner;
    CTimer timer;
    std::shared_ptr<SlideInScene> scene;
    int frame = 0;
    std::vector<int> calledAt;
};

struct SlideFixture : ::testing::Test, SBanner
{
};
} // namespace

TEST_F(SlideFixture, BannerHoldsForItsHoldTimeAfterSlidingInThenCallsBackOnce)
{
    struct SCase
    {
        float holdTime;
        int slideOutFrame;
    } const cases[] = {{2.0f, 19}, {3.0f, 27}};
    for (const SCase& c : cases)
    {
        // A new banner for each case starts again from frame 0, leaving the one inherited by the
        // fixture unused.
        SBanner fixture;
        fixture.Tracks(true, true);
        fixture.Start(c.holdTime);
        EXPECT_TRUE(CSceneObjectAnimations::IsPlaying(&fixture.banner, SlideInScene::SLIDE_IN));
        // Slid in at frame 4, whose timer update is the first of the hold's 16 (or 24).
        EXPECT_EQ(fixture.RunUntilSlideOut(), c.slideOutFrame) << c.holdTime;
        EXPECT_TRUE(fixture.calledAt.empty()) << "never after SlideIn";
        for (int i = 0; i < 10; ++i)
            fixture.Frame();
        // This slide-out starts in the timer update, after the tracks have moved, so it needs four
        // more frames of 0.125 s: 19 + 4 = 23.
        EXPECT_EQ(fixture.calledAt, (std::vector<int>{c.slideOutFrame + 4}));
        EXPECT_FALSE(fixture.scene->IsRunning());
    }
}

TEST_F(SlideFixture, TouchesShortenTheHold)
{
    struct SCase
    {
        const char* what;
        int touchFrame;
        int slideOutFrame;
        int calledAt;
    } const cases[] = {
        // The slide-out starts within the frame's track update and advances in it.
        {"while sliding in: no hold", 2, 4, 7},
        {"during the hold: slides out in that frame", 10, 10, 14},
        {"no touch", -1, 19, 23},
    };
    for (const SCase& c : cases)
    {
        SBanner fixture;
        fixture.Tracks(true, true);
        fixture.Start();
        for (int i = 0; i < 40 && !fixture.SlidingOut(); ++i)
        {
            if (fixture.frame == c.touchFrame)
            {
                // The second touch must change nothing.
                fixture.scene->OnScreenTouch();
                fixture.scene->OnScreenTouch();
            }
            // A touch during the hold starts the slide-out at once, so running another frame would
            // give 11 instead of 10.
            if (!fixture.SlidingOut())
                fixture.Frame();
        }
        EXPECT_EQ(fixture.frame, c.slideOutFrame) << c.what;
        for (int i = 0; i < 10; ++i)
            fixture.Frame();
        EXPECT_EQ(fixture.calledAt, (std::vector<int>{c.calledAt})) << c.what;
    }
}

TEST_F(SlideFixture, BannerWithoutTracksStillCallsBackAndLogsEachMissingTrack)
{
    struct SCase
    {
        bool slideIn;
        bool slideOut;
        int errors;
    } const cases[] = {{false, false, 2}, {true, false, 1}, {false, true, 1}};
    for (const SCase& c : cases)
    {
        // Made before the banner, so that errors logged while the scene is built are counted too.
        LogCapture capture(CLog::LEVEL_ERROR);
        SBanner fixture;
        fixture.Tracks(c.slideIn, c.slideOut);
        fixture.Start(0.2f);
        for (int i = 0; i < 20; ++i)
            fixture.Frame();
        EXPECT_EQ(fixture.calledAt.size(), 1u);
        EXPECT_EQ(capture.ErrorCount(), c.errors);
    }
}

TEST_F(SlideFixture, CancelledBannerNeverCallsBackNorTouchesTheBanner)
{
    Tracks(true, true);
    Start();
    // Frame 8 lies within the hold, which runs from frame 4 to frame 19, so a timer is pending
    // when the scene is cancelled.
    for (int i = 0; i < 8; ++i)
        Frame();
    std::weak_ptr<SlideInScene> weak = scene;
    scene->Cancel();
    scene.reset();
    // Once cancelled, nothing else may still own the scene.
    EXPECT_TRUE(weak.expired());
    // Runs well past frame 23, where the callback would have come.
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_TRUE(calledAt.empty());
    EXPECT_FALSE(SlidingOut());
}
