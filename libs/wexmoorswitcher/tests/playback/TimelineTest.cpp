/*
 * Plays tweens on timelines that a manager keys by number, and checks the order of callbacks and
 * the resulting positions. Steps that use the same number share one timeline and its order. The
 * first tween of a timeline starts inside AddTween; later ones start in the manager update that
 * ends the one before. Log entries from the fixture's tweens begin with the frame number, and the
 * default frames of 0.25 s add up exactly in binary, so four of them make a 1 s tween.
 */
#include "genericswitcher/view/playback/Timeline.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "robotlegs/ServiceLocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
class TweenStep : public TimelineBasedPlaybackStep
{
public:
    explicit TweenStep(TimelineManager& manager) : TimelineBasedPlaybackStep(manager) {}
};

// A scene of two objects under a root, a manager, and frames run as the application runs
// them: tracks advance, then the timelines, then the poses are applied.
struct TimelineFixture : ::testing::Test
{
    TimelineFixture() : manager(locator), step(manager), root(nullptr, -1, 0), piece(&root, -1, 0), other(&root, -1, 0)
    {
    }

    // Each tween starts at x = 0 and is linear, so a position is toX times the fraction played.
    // The callbacks read the frame count when they run, not when the tween is built.
    SP<ITweenTransformationAnimation> Tween(const std::string& name, float toX, float duration = 1.0f,
                                            float delay = 0.0f)
    {
        TweenTransformationAnimationBuilder builder;
        builder.SetTranslation({0, 0, 0}, {toX, 0, 0})
            .SetDuration(duration)
            .SetDelay(delay)
            .SetEase(&CTweenFunctions::Linear, CTween::EASE_MODE_IN)
            .SetOnStart([this, name]() { log.push_back(std::to_string(frames) + " start " + name); })
            .SetOnComplete([this, name]() { log.push_back(std::to_string(frames) + " end " + name); });
        return builder.Build();
    }

    void Frame(float dt = 0.25f)
    {
        // Counted before the updates, so callbacks in the first frame log 1, and 0 marks those
        // that run before any frame.
        ++frames;
        timer.Advance(dt);
        CSceneObjectAnimations::Update(&root, dt);
        manager.Update(timer);
        CSceneObjectAnimations::UpdateTransformation(&root);
    }

    // Order matters: the manager is built from the locator, the step from the manager, and both
    // objects from their root.
    Robotlegs::ServiceLocator locator;
    TimelineManager manager;
    TweenStep step;
    CSceneObject root;
    CSceneObject piece;
    CSceneObject other;
    CTimer timer;
    int frames = 0;
    std::vector<std::string> log;
};
} // namespace

TEST_F(TimelineFixture, TweensOfOneIdRunOneAfterAnotherAcrossSteps)
{
    TweenStep second(manager);
    step.AddTween(1, piece, Tween("a1", 10));
    step.AddTween(1, piece, Tween("a2", 20));
    second.AddTween(1, piece, Tween("b1", 30));
    second.AddTween(1, piece, Tween("b2", 40));
    for (int i = 0; i < 16; ++i)
        Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"0 start a1", "4 end a1", "4 start a2", "8 end a2", "8 start b1",
                                             "12 end b1", "12 start b2", "16 end b2"}));
    EXPECT_FLOAT_EQ(piece.GetTransformation().translation.x, 40.0f);
    EXPECT_FALSE(manager.HasTimeline(1)) << "dropped in the update in which it finished";
}

TEST_F(TimelineFixture, DelayHoldsTheTrackThenTheTweenRunsItsDuration)
{
    step.AddTween(1, piece, Tween("a", 10, 1.0f, 0.5f));
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(piece.GetTransformation().translation.x, 0.0f);
    Frame();
    // Two frames use up the 0.5 s delay; the third is 0.25 s into the tween, giving 10 * 0.25 =
    // 2.5. The end falls at 0.5 + 1.0 = 1.5 s, which is frame 6.
    EXPECT_FLOAT_EQ(piece.GetTransformation().translation.x, 2.5f);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(log.back(), "6 end a");
    EXPECT_FLOAT_EQ(piece.GetTransformation().translation.x, 10.0f);
}

TEST_F(TimelineFixture, AppendingToAPlayingTimelineDoesNotRestartTheCurrentTween)
{
    step.AddTween(1, piece, Tween("a", 10));
    Frame();
    Frame();
    step.AddTween(1, piece, Tween("b", 20));
    Frame();
    // Three frames make 0.75 of the first tween, so 7.5; had the append restarted it, only one
    // frame would count and x would be 2.5.
    EXPECT_FLOAT_EQ(piece.GetTransformation().translation.x, 7.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"0 start a"}));
}

TEST_F(TimelineFixture, AskingForAnAbsentTimelineAddsNoEntry)
{
    EXPECT_FALSE(step.HasTimeline(5));
    EXPECT_TRUE(manager.GetTimeline(5).IsNull());
    EXPECT_EQ(manager.GetTimelineCount(), 0);
}

TEST_F(TimelineFixture, DetachedObjectStillCompletesEveryTween)
{
    step.AddTween(1, piece, Tween("a", 10));
    step.AddTween(1, piece, Tween("b", 20, 1.0f, 0.5f));
    Frame();
    // Updates from the root no longer reach the piece's track, so the manager has to finish the
    // tweens without it: a ends in the next frame, and b after its 0.5 s delay (two frames)
    // instead of the full 1.5 s.
    piece.RemoveFromParent();
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"0 start a", "2 end a", "2 start b", "4 end b"}));
    EXPECT_FALSE(manager.HasTimeline(1));
    root.AddSceneObject(&piece, -1);
}

TEST_F(TimelineFixture, TweenAddedFromACallbackToATimelineThatJustFinishedStillPlays)
{
    // Object 2 finishes first in the update; object 1's end then adds to object 2.
    step.AddTween(2, other, Tween("x", 5, 0.5f));
    // Both first tweens last 0.5 s and end in frame 2. The late one must not be lost when the
    // finished timeline 2 is dropped; it ends two frames on, in frame 4.
    TweenTransformationAnimationBuilder builder;
    builder.SetTranslation({0, 0, 0}, {1, 0, 0})
        .SetDuration(0.5f)
        .SetOnComplete([this]() { step.AddTween(2, other, Tween("late", 7, 0.5f)); });
    step.AddTween(1, piece, builder.Build());
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(log.back(), "4 end late");
    EXPECT_FLOAT_EQ(other.GetTransformation().translation.x, 7.0f);
}

TEST_F(TimelineFixture, TimelineMadeForAnotherObjectIsReturnedUnchanged)
{
    SP<Timeline> first = step.GetTimeline(3, piece);
    // The object passed counts only when the timeline is made, so this call gets the existing one,
    // still bound to the piece.
    EXPECT_EQ(step.GetTimeline(3, other).Get(), first.Get());
    EXPECT_EQ(first->GetSceneObject(), &piece);
}

TEST_F(TimelineFixture, ReplacingALiveTimelineEndsItsTweensFirstWithTheirCallbacks)
{
    step.AddTween(1, piece, Tween("a1", 10));
    step.AddTween(1, piece, Tween("a2", 20, 1.0f, 0.5f));
    Frame();
    // A callback that chains a further tween onto the same id ends with the others.
    TweenTransformationAnimationBuilder chained;
    chained.SetTranslation({20, 0, 0}, {30, 0, 0})
        .SetDuration(1.0f)
        .SetOnComplete([this]() { log.push_back("end chained"); });
    const SP<ITweenTransformationAnimation> chainedTween = chained.Build();
    TweenTransformationAnimationBuilder last;
    last.SetTranslation({0, 0, 0}, {20, 0, 0})
        .SetDuration(1.0f)
        .SetOnComplete(
            [this, chainedTween]()
            {
                log.push_back("end a3");
                // Runs while the old timeline is being ended, so the chained tween has to join
                // that one and end too; landing in the replacement would tie it to the other
                // object.
                step.AddTween(1, piece, chainedTween);
            });
    step.AddTween(1, piece, last.Build());

    SP<Timeline> replacement(new Timeline(other, TimelineBasedPlaybackStep::DYNAMIC_TWEEN_ANIMATION_NAME));
    manager.SetTimeline(1, replacement);
    // Everything ends at once in frame 1, a2's delay included. The last two tweens have no start
    // callback, so only their ends appear.
    EXPECT_EQ(log,
              (std::vector<std::string>{"0 start a1", "1 end a1", "1 start a2", "1 end a2", "end a3", "end chained"}));
    EXPECT_EQ(manager.GetTimeline(1).Get(), replacement.Get());
    // The piece rests at the last end, also after its track's next updates.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_FLOAT_EQ(piece.GetTransformation().translation.x, 30.0f);

    // Setting the same timeline again changes nothing.
    log.clear();
    manager.SetTimeline(1, replacement);
    EXPECT_TRUE(log.empty());
}

// What a tween's callbacks hold (often the view that owns the moved object) goes with the
// timeline, when the level lets go of it mid-tween: the track left on the object only poses it,
// so object and view never keep each other alive.
TEST_F(TimelineFixture, ATimelineLetGoMidTweenTakesWhatItsCallbacksHeldWithIt)
{
    SP<int> held(new int(1));
    {
        // The builder keeps copies of the callbacks, so it must be gone before the reference count
        // is read.
        TweenTransformationAnimationBuilder builder;
        builder.SetTranslation({0, 0, 0}, {10, 0, 0})
            .SetDuration(1.0f)
            .SetOnStart([held]() {})
            .SetOnUpdate([held](const CTimer&) {})
            .SetOnComplete([held]() {});
        step.AddTween(1, piece, builder.Build());
    }
    Frame();
    ASSERT_TRUE(manager.HasTimeline(1));
    ASSERT_NE(piece.GetComponent<CSceneObjectAnimations>(), nullptr);
    manager.Clear();
    // Only the local handle is left: the timeline's callbacks are gone, and the track on the piece
    // kept no copy.
    EXPECT_EQ(held.GetReferenceCount(), 1);
    Frame();
    EXPECT_GT(piece.GetTransformation().translation.x, 0.0f) << "the track still poses the object";
}
