/*
 * Steps animation controllers through hand-made frames and checks what plays and when its end is
 * reported. The fixture supplies everything time or chance depends on: a fake effect player that
 * counts updates, scripted random draws, and a frame helper that moves the clocks and timers
 * before the controllers. Listeners turn completion events into short texts, with the frame number
 * for animations, so a test can compare exact timing. Controllers belong to their scene objects,
 * and the pointers the tests hold are good only as long as those objects keep them.
 */
#include "genericswitcher/view/animation/AnimationController.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/animation/ITransformationAnimation.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "coretest/LogCapture.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/view/animation/IEffectPlayer.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// Each animation lasts 4 frames at 10 frames per second: 0.4 s.
SP<CBoneAnimationData> FourFrames() { return SP<CBoneAnimationData>(new CBoneAnimationData(5, 10, 1)); }

const CStringId A("A");
const CStringId B("B");
const CStringId C("C");

// Leaves the transformation untouched; only the length matters, as it decides the frame in which
// the track ends.
class CStill : public ITransformationAnimation
{
public:
    explicit CStill(float length) : length(length) {}
    void ApplyTransformation(CTransformation&, float, float) override {}
    float GetLength() const override { return length; }

private:
    float length;
};

// Effects live for a number of updates the test sets; unknown names start nothing.
class FakeEffects : public IEffectPlayer
{
public:
    // Returns 0 when nothing starts. Real handles begin at 1, since the counter is raised before
    // use, and so never clash with that value.
    int CreateEffect(const CStringId& name, const Math::CVector2f&, int, CSceneObject*, float) override
    {
        if (name == CStringId("unknown"))
            return 0;
        // Each effect runs for three ticks: it still counts as running after the second and has
        // ended after the third.
        lives[++last] = 3;
        return last;
    }
    void KillEffect(int handle) override
    {
        killed.push_back(handle);
        // A killed effect stops running at once, without waiting for the next tick.
        lives[handle] = 0;
    }
    bool IsEffectRunning(int handle) const override
    {
        // A handle that was never given out, 0 included, counts as not running.
        auto found = lives.find(handle);
        return found != lives.end() && found->second > 0;
    }
    void Tick()
    {
        for (auto& life : lives)
            life.second = life.second > 0 ? life.second - 1 : 0;
    }
    std::map<int, int> lives;
    std::vector<int> killed;
    int last = 0;
};

// Scripted draws for the random queue, then 0.
std::vector<float> draws;
// A plain function reading a global list, because the controller takes its random source as a
// function pointer without any context. Draws are used up from the front.
float ScriptedDraw()
{
    if (draws.empty())
        return 0.0f;
    const float draw = draws.front();
    draws.erase(draws.begin());
    return draw;
}

struct ControllerFixture : ::testing::Test
{
    ControllerFixture() : root(nullptr, -1, 0)
    {
        // The random source is static and shared by all controllers, so the destructor has to put
        // the old one back. Draws left over from an earlier test are dropped for the same reason.
        BoneAnimationController::randomFloat = &ScriptedDraw;
        draws.clear();
    }
    ~ControllerFixture() override { BoneAnimationController::randomFloat = previousDraw; }

    // An object with bone animations A, B and C.
    CSceneObject* Animated(CSceneObject* parent)
    {
        CSceneObject* object = new CSceneObject(parent, -1, 3);
        owned.emplace_back(object);
        for (const char* name : {"A", "B", "C"})
        {
            SP<CBoneAnimationData> data = FourFrames();
            object->GetBoneAnimations()->AddAnimation(CStringId(name), CStringId(), "", data, false);
        }
        return object;
    }
    // The object holds the controller as its component, and the caller gets a plain pointer. Only
    // animation ends carry a frame number, as in "A@4"; effect ends read "effect boom".
    AnimationController* Control(CSceneObject* object)
    {
        AnimationController* controller = new AnimationController(&effects, object);
        object->SetComponent(controller);
        controller->AddEventListener(AnimationControllerEvent::ANIMATION_COMPLETE,
                                     [this](const Flash::Event& e)
                                     {
                                         // The cast relies on this event type being sent as an
                                         // AnimationControllerEvent, which carries the name and
                                         // the object.
                                         const auto& event = static_cast<const AnimationControllerEvent&>(e);
                                         completions.push_back(Name(event.animationName) + "@" + std::to_string(frame));
                                         completedObjects.push_back(event.sceneObject);
                                     });
        controller->AddEventListener(
            AnimationControllerEvent::EFFECT_COMPLETE,
            [this](const Flash::Event& e) {
                completions.push_back("effect " + Name(static_cast<const AnimationControllerEvent&>(e).animationName));
            });
        return controller;
    }
    static std::string Name(const CStringId& id)
    {
        for (const char* name : {"A", "B", "C", "boom", "spark", "unknown", "slide"})
        {
            if (CStringId(name) == id)
                return name;
        }
        return "?";
    }
    // Bone clocks, the timer manager (twice, as the application does), then the controllers.
    void Frame(float dt = 0.1f)
    {
        // Counted up first, so whatever ends during the first call is marked "@1".
        ++frame;
        for (auto& object : owned)
        {
            if (object->GetBoneAnimations() != nullptr)
                object->GetBoneAnimations()->Update(dt);
        }
        CSceneObjectAnimations::Update(&root, dt);
        timer.Advance(dt);
        // Both updates take the same step from the timer, so delays run at twice dt: a frame of
        // 0.1 s takes 0.2 s off a delay.
        Flash::TimerManager::Get().Update(timer);
        Flash::TimerManager::Get().Update(timer);
        // Ticking before the controllers' update lets an effect be reported in the same frame in
        // which its last tick runs out.
        effects.Tick();
        AnimationController::Update(&root, dt);
    }
    // Also false when the object has no animation of that name. It expects the object to have bone
    // animations, as those from Animated do.
    bool Playing(CSceneObject* object, const CStringId& name)
    {
        CSceneObjectBoneAnimations* animations = object->GetBoneAnimations();
        for (int i = 0; i < animations->GetAnimationCount(); ++i)
        {
            if (animations->GetAnimation(i)->name == name)
                return animations->GetAnimation(i)->animation.state == CAnimation::STATE_PLAYING;
        }
        return false;
    }

    // This initializer runs before the constructor's body, so it saves the source that was set
    // before ScriptedDraw replaces it.
    float (*previousDraw)() = BoneAnimationController::randomFloat;
    CSceneObject root;
    std::vector<std::unique_ptr<CSceneObject>> owned;
    FakeEffects effects;
    CTimer timer;
    int frame = 0;
    std::vector<std::string> completions;
    std::vector<CSceneObject*> completedObjects;
};
} // namespace

TEST_F(ControllerFixture, CombinedObjectShowsTheModelOnlyWhileAnimatingAndReportsItself)
{
    CSceneObject combined(&root, -1, 0);
    CSceneObject* model = Animated(&combined);
    model->SetName(AnimationController::MODEL_NAME);
    CSceneObject sprite(&combined, -1, 0);
    sprite.SetName(AnimationController::SPRITE_NAME);
    AnimationController* controller = Control(&combined);
    Frame();
    // With nothing playing, the first update already shows the sprite and hides the model.
    EXPECT_EQ(sprite.GetVisibility(), CSceneObject::VISIBILITY_INHERIT);
    EXPECT_EQ(model->GetVisibility(), CSceneObject::VISIBILITY_NEVER);

    controller->PlayAnimationOnce(A);
    Frame();
    EXPECT_EQ(model->GetVisibility(), CSceneObject::VISIBILITY_INHERIT);
    EXPECT_EQ(sprite.GetVisibility(), CSceneObject::VISIBILITY_NEVER);
    // Together with the frame above this makes five, one more than the four that A lasts.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(sprite.GetVisibility(), CSceneObject::VISIBILITY_INHERIT);
    ASSERT_FALSE(completedObjects.empty());
    // The event names the object that holds the controller, not the model child that owns the bone
    // animations.
    EXPECT_EQ(completedObjects[0], &combined);
}

TEST_F(ControllerFixture, LoopLastReportsTheLastOnceEntryThenLoopsTheLast)
{
    CSceneObject* object = Animated(&root);
    AnimationController* controller = Control(object);
    CVector<CStringId> names;
    for (const CStringId& name : {A, B, C})
        names.PushBack(name);
    controller->PlayAnimationsLoopLast(names);
    for (int i = 0; i < 20; ++i)
        Frame();
    // A fills frames 1 to 4 and B frames 5 to 8. The end of A is not reported, only that of B, the
    // last entry played once; C then loops without any report.
    EXPECT_EQ(completions, (std::vector<std::string>{"B@8"}));
    EXPECT_TRUE(Playing(object, C));

    CVector<CStringId> single;
    single.PushBack(A);
    controller->PlayAnimationsLoopLast(single);
    for (int i = 0; i < 20; ++i)
        Frame();
    // A list of one has no entry to play once, so A loops from the start and adds nothing to the
    // count.
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(ControllerFixture, FinishedAnimationIsReportedOnEveryUpdateUntilAnotherStarts)
{
    CSceneObject* object = Animated(&root);
    AnimationController* controller = Control(object);
    controller->PlayAnimationOnce(A);
    for (int i = 0; i < 6; ++i)
        Frame();
    // A ends after 0.4 s, in frame 4, and is reported again in each later frame. A listener that
    // must act only once has to start something else or keep track itself.
    EXPECT_EQ(completions, (std::vector<std::string>{"A@4", "A@5", "A@6"}));
    controller->PlayAnimationLoop(B);
    Frame();
    EXPECT_EQ(completions.size(), 3u);
}

// The weights 1 and 3 add up to 4, and the draw is scaled to that sum: 0.2 gives 0.8 and picks A,
// 0.3 gives 1.2 and picks B. The draw 0.25 lands exactly on A's limit of 1 and still picks A.
TEST_F(ControllerFixture, WeightedRandomPickFollowsTheDraw)
{
    struct SCase
    {
        float draw;
        CStringId expected;
    } const cases[] = {{0.2f, A}, {0.25f, A}, {0.3f, B}, {0.9f, B}};
    for (const SCase& c : cases)
    {
        // Every case gets a new object. The earlier ones stay in the fixture and keep being
        // updated, but only the new one is checked.
        CSceneObject* object = Animated(&root);
        AnimationController* controller = Control(object);
        // The first draw picks the animation, the second sets the delay, which is 0 here whatever
        // is drawn.
        draws = {c.draw, 0.0f};
        CVector<CStringId> names;
        names.PushBack(A);
        names.PushBack(B);
        CVector<float> weights;
        weights.PushBack(1.0f);
        weights.PushBack(3.0f);
        controller->QueueRandomAnimations(names, weights, 0.0f, 0.0f, false);
        Frame();
        EXPECT_TRUE(Playing(object, c.expected)) << c.draw;
    }
}

TEST_F(ControllerFixture, KeptQueueOfOneWithoutDelayLoopsAtOnce)
{
    CSceneObject* object = Animated(&root);
    AnimationController* controller = Control(object);
    CVector<CStringId> names;
    names.PushBack(A);
    CVector<float> weights;
    weights.PushBack(1.0f);
    controller->QueueRandomAnimations(names, weights, 0.0f, 0.0f, true);
    // Checked before any frame has run: with no delay the animation starts inside the queue call.
    EXPECT_TRUE(Playing(object, A));
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_TRUE(Playing(object, A));
    // Twenty frames cover A's length five times, yet a loop never reports an end.
    EXPECT_TRUE(completions.empty());
}

TEST_F(ControllerFixture, DelayedIdlePlaysOnceReportsAndSchedulesTheNextPick)
{
    CSceneObject* object = Animated(&root);
    AnimationController* controller = Control(object);
    CVector<CStringId> names;
    names.PushBack(A);
    CVector<float> weights;
    weights.PushBack(1.0f);
    draws = {0.0f, 0.5f, 0.0f, 0.0f}; // a delay of 10 + 0.5 x 30 = 25 s, then 10 s
    controller->QueueRandomAnimations(names, weights, 10.0f, 40.0f, true);
    EXPECT_TRUE(controller->GetBoneAnimationController().IsWaitingForDelay());
    // Each frame advances the timers by 2 x 0.5 s.
    for (int i = 0; i < 24; ++i)
        Frame(0.5f);
    // After 24 frames, 24 of the 25 seconds have passed, so nothing has started yet.
    EXPECT_FALSE(Playing(object, A));
    // The timer fires in this 25th frame, after the bone clocks have moved, so A has not advanced
    // yet and still plays. The next frame's 0.5 s is more than its 0.4 s length and ends it at
    // once.
    Frame(0.5f);
    EXPECT_TRUE(Playing(object, A));
    Frame(0.5f);
    EXPECT_EQ(completions, (std::vector<std::string>{"A@26"}));
    EXPECT_TRUE(controller->GetBoneAnimationController().IsWaitingForDelay());
}

TEST_F(ControllerFixture, ExplicitPlayWaitsForNoIdleAndCancelsAWaitingOne)
{
    CSceneObject* object = Animated(&root);
    AnimationController* controller = Control(object);
    controller->PlayAnimationOnce(B);
    CVector<CStringId> names;
    names.PushBack(A);
    CVector<float> weights;
    weights.PushBack(1.0f);
    // Least and greatest delay are equal, so the wait is 1 s whatever is drawn.
    controller->QueueRandomAnimations(names, weights, 1.0f, 1.0f, false);
    EXPECT_FALSE(controller->GetBoneAnimationController().IsWaitingForDelay()) << "waits for B's end";
    for (int i = 0; i < 4; ++i)
        Frame();
    // B ended in the fourth frame, and only then did the delay of the queued animation begin.
    EXPECT_TRUE(controller->GetBoneAnimationController().IsWaitingForDelay());
    controller->PlayAnimationOnce(C);
    EXPECT_FALSE(controller->GetBoneAnimationController().IsWaitingForDelay());
    // Thirty frames move the timers by 6 s, well past the 1 s delay that playing C has cancelled.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(Playing(object, A));
}

TEST_F(ControllerFixture, EffectsEndSeparatelyAndARestartKillsTheEarlierOne)
{
    CSceneObject object(&root, -1, 0);
    AnimationController* controller = Control(&object);
    const int first = controller->PlayEffectOnce(CStringId("boom"), Math::CVector2f(0, 0), 0.0f, 1);
    controller->PlayEffectOnce(CStringId("boom"), Math::CVector2f(0, 0), 0.0f, 1);
    // Starting a running effect by the same name kills the earlier handle first. The killed one is
    // never reported, so "effect boom" appears once below.
    EXPECT_EQ(effects.killed, (std::vector<int>{first}));
    Frame();
    controller->PlayEffectOnce(CStringId("spark"), Math::CVector2f(0, 0), 0.0f, 1);
    Frame();
    Frame();
    // The second boom was started before three frames and has run out. The spark, started one
    // frame later, has one tick left and ends in the next frame.
    EXPECT_EQ(completions, (std::vector<std::string>{"effect boom"}));
    EXPECT_TRUE(controller->IsEffectRunning(CStringId("spark")));
    Frame();
    EXPECT_EQ(completions, (std::vector<std::string>{"effect boom", "effect spark"}));
}

TEST_F(ControllerFixture, TrackStartedTwiceIsReportedTwice)
{
    CSceneObject object(&root, -1, 0);
    CSceneObjectAnimation* track = CSceneObjectAnimations::AddAnimation(&object, CStringId("slide"), new CStill(0.3f));
    track->clock.loopCount = 0;
    AnimationController* controller = Control(&object);
    controller->PlayTransformationAnimationOnce(CStringId("slide"));
    controller->PlayTransformationAnimationOnce(CStringId("slide"));
    Frame();
    EXPECT_TRUE(completions.empty());
    for (int i = 0; i < 3; ++i)
        Frame();
    // Both starts are reported in frame 3, when the 0.3 s are over. Unlike a bone animation, the
    // track is not reported again in frame 4.
    EXPECT_EQ(completions, (std::vector<std::string>{"slide@3", "slide@3"}));
}

TEST_F(ControllerFixture, WhatTheObjectLacksEndsAtTheNextUpdateAndIsLoggedOnce)
{
    LogCapture capture(CLog::LEVEL_ERROR);
    CSceneObject bare(&root, -1, 0);
    AnimationController* controller = Control(&bare);
    controller->PlayAnimationOnce(A);
    controller->PlayTransformationAnimationOnce(CStringId("slide"));
    controller->PlayEffectOnce(CStringId("unknown"), Math::CVector2f(0, 0), 0.0f, 1);
    Frame();
    // A missing name still counts as finished, so a caller waiting for the end is not left
    // hanging. The order is bone animation, effect, track, whatever the order of the calls.
    EXPECT_EQ(completions, (std::vector<std::string>{"A@1", "effect unknown", "slide@1"}));
    controller->PlayAnimationOnce(A);
    Frame();
    // A was asked for twice but adds one line; the missing track and the unknown effect add the
    // other two.
    EXPECT_EQ(capture.ErrorCount(), 3) << "one line per missing name";
}

TEST_F(ControllerFixture, ListenerThatDestroysTheObjectEndsTheUpdateSafely)
{
    // Not put into the fixture's list of owned objects, because the listener below deletes it.
    CSceneObject* object = new CSceneObject(&root, -1, 0);
    AnimationController* controller = new AnimationController(&effects, object);
    object->SetComponent(controller);
    controller->AddEventListener(AnimationControllerEvent::ANIMATION_COMPLETE,
                                 [object](const Flash::Event&) { delete object; });
    controller->PlayTransformationAnimationOnce(CStringId("slide"));
    // The object has no such track, so both starts end in the first update. The first report
    // deletes the object and its controller while the second is still pending, and the update must
    // then touch neither.
    controller->PlayTransformationAnimationOnce(CStringId("slide"));
    Frame();
    EXPECT_EQ(root.GetNumChildren(), 0);
}

TEST_F(ControllerFixture, DestroyedControllerCancelsItsDelayedAnimation)
{
    CSceneObject* object = Animated(&root);
    Control(object)->PlayAnimationOnceWithDelay(A, 0.1f);
    object->SetComponent<AnimationController>(nullptr); // deletes the controller
    // The timers move by 0.2 s here, which would have been enough for the 0.1 s delay to run out.
    Frame();
    EXPECT_FALSE(Playing(object, A));
}
