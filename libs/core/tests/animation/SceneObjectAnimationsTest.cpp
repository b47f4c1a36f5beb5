/*
 * Checks tracks that add key-frame movement to scene objects, whether made by hand or read from
 * XML. The component keeps a base pose; a frame first advances clocks and fades with Update, then
 * rebuilds the transformation from that base plus what the tracks add with UpdateTransformation.
 * Expected positions are therefore sums, such as base 10 plus 50 from a track halfway through 100.
 * A proxy stands in for animations held in a registry and finds them by name.
 */
#include "core/animation/CKeyFrameTransformationAnimation.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimationLoader.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CTransformationAnimationProxy.h"
#include "core/animation/CTransformationAnimations.h"
#include "core/animation/CTransformationAnimationsLoader.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CSceneLoader.h"
#include "coretest/LogCapture.h"
#include "coretest/XmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// x moves from 0 to 100 over one second.
CKeyFrameTransformationAnimation* Slide(float distance = 100.0f)
{
    // Handed on as a raw pointer: AddAnimation and SetAnimation take over the deletion, so no test
    // deletes one itself.
    CKeyFrameTransformationAnimation* animation = new CKeyFrameTransformationAnimation();
    animation->GetTranslationKeys().AddKeyFrame(0.0f, Math::CVector3f(0.0f, 0.0f, 0.0f), nullptr,
                                                CTween::EASE_MODE_DEFAULT);
    // Without a tween function the positions between the keys form a straight line: 0.5 s gives
    // 50, 0.25 s gives 25.
    animation->GetTranslationKeys().AddKeyFrame(1.0f, Math::CVector3f(distance, 0.0f, 0.0f), nullptr,
                                                CTween::EASE_MODE_DEFAULT);
    return animation;
}

// Gives each test a fresh root object. Its x of 10 is set before the first AddAnimation, when the
// component takes its base pose from the object, and makes a lost base show up as a wrong sum.
class SceneObjectAnimations : public ::testing::Test
{
protected:
    SceneObjectAnimations() : object(nullptr, -1, 0)
    {
        object.GetTransformation().translation = Math::CVector3f(10.0f, 20.0f, 0.0f);
    }

    CSceneObjectAnimations* Component() { return object.GetComponent<CSceneObjectAnimations>(); }

    // One frame as the application runs it.
    void Frame(float dt)
    {
        // Clocks and fades move first because posing reads them. Swapped, each frame would show
        // the pose of the one before.
        CSceneObjectAnimations::Update(&object, dt);
        CSceneObjectAnimations::UpdateTransformation(&object);
    }

    float X() const { return object.GetTransformation().translation.x; }

    CSceneObject object;
};
} // namespace

TEST_F(SceneObjectAnimations, FirstTrackKeepsThePoseOfTheObjectAsItsBase)
{
    CSceneObjectAnimation* track = CSceneObjectAnimations::AddAnimation(&object, CStringId("slide"), Slide());
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(Component()->GetBaseTransformation().translation.x, 10.0f);
    // Idle and weightless tracks leave the base pose.
    Frame(0.5f);
    EXPECT_EQ(X(), 10.0f);
    track->Start();
    track->weight = 0.0f;
    Frame(0.5f);
    EXPECT_EQ(X(), 10.0f);

    track->weight = 1.0f;
    // A step of 0 poses again without moving the clock. The clock ran to 0.5 s while the weight
    // was 0, so the result is 10 + 100 * 0.5 = 60.
    Frame(0.0f);
    EXPECT_NEAR(X(), 60.0f, 1e-4f);
    EXPECT_TRUE(object.GetTransformation().changed);
}

TEST_F(SceneObjectAnimations, MovesMadeFromOutsideAreResetToTheBasePose)
{
    CSceneObjectAnimations::AddAnimation(&object, CStringId("slide"), Slide())->Start();
    Frame(0.25f);
    // Posing starts from the base pose, not from the current one, so both edits vanish: x returns
    // to 10 + 25 = 35 and the scale to 1.
    object.GetTransformation().translation.x = 500.0f;
    object.GetTransformation().scale.y = 3.0f;
    Frame(0.0f);
    EXPECT_NEAR(X(), 35.0f, 1e-4f);
    EXPECT_EQ(object.GetTransformation().scale.y, 1.0f);

    // The base pose is what to move instead.
    Component()->GetBaseTransformation().translation.x = 0.0f;
    Frame(0.0f);
    EXPECT_NEAR(X(), 25.0f, 1e-4f);
}

TEST_F(SceneObjectAnimations, TrackWithoutLoopsHoldsItsLastPoseButIsNotPlaying)
{
    CSceneObjectAnimation* track = CSceneObjectAnimations::AddAnimation(&object, CStringId("slide"), Slide());
    track->clock.loopCount = 0;
    track->Start();
    EXPECT_TRUE(CSceneObjectAnimations::IsPlaying(&object, CStringId("slide")));
    // 90 steps of 1/60 s make 1.5 s, past the one-second length, so the clock has to stop at the
    // end by itself.
    for (int i = 0; i < 90; ++i)
        Frame(1.0f / 60.0f);
    EXPECT_FALSE(CSceneObjectAnimations::IsPlaying(&object, CStringId("slide")));
    // Finishing is not fading out: the fade stays at 1, so the track still adds its last 100 to
    // the base 10.
    EXPECT_EQ(track->fade, 1.0f);
    EXPECT_NEAR(X(), 110.0f, 1e-4f);
}

TEST_F(SceneObjectAnimations, PlayStopsOnlyTheOtherTracksOfItsLayer)
{
    CSceneObjectAnimation* a = CSceneObjectAnimations::AddAnimation(&object, CStringId("a"), Slide(10.0f));
    CSceneObjectAnimation* b = CSceneObjectAnimations::AddAnimation(&object, CStringId("b"), Slide(20.0f));
    CSceneObjectAnimation* c = CSceneObjectAnimations::AddAnimation(&object, CStringId("c"), Slide(40.0f));
    // A layer of its own keeps c out of reach when b is played; a and b share the default layer.
    c->layer = 1;
    a->Start();
    c->Start();
    Frame(0.5f);
    EXPECT_NEAR(X(), 10.0f + 5.0f + 20.0f, 1e-4f);

    CSceneObjectAnimations::Play(&object, CStringId("b"), 0.0f);
    EXPECT_EQ(a->clock.state, CAnimation::STATE_STOPPED);
    EXPECT_EQ(a->fade, 0.0f);
    EXPECT_EQ(b->clock.state, CAnimation::STATE_PLAYING);
    EXPECT_EQ(c->clock.state, CAnimation::STATE_PLAYING);
    Frame(0.25f);
    // b began at 0 and adds 20 * 0.25 = 5; c ran on to 0.75 s and adds 40 * 0.75 = 30.
    EXPECT_NEAR(X(), 10.0f + 5.0f + 30.0f, 1e-4f);
    // Unknown names do nothing.
    CSceneObjectAnimations::Play(&object, CStringId("nothing"), 0.0f);
    EXPECT_EQ(b->clock.state, CAnimation::STATE_PLAYING);
}

TEST_F(SceneObjectAnimations, CrossFadeMovesBothFadesAtOneOverTheFadeTime)
{
    CSceneObjectAnimation* a = CSceneObjectAnimations::AddAnimation(&object, CStringId("a"), Slide());
    CSceneObjectAnimation* b = CSceneObjectAnimations::AddAnimation(&object, CStringId("b"), Slide());
    CSceneObjectAnimation* other = CSceneObjectAnimations::AddAnimation(&object, CStringId("other"), Slide());
    other->layer = 2;
    other->Start();
    a->Start();
    // The fade speed is 1 / 0.5 = 2 per second, positive for the track coming in and negative for
    // the one it replaces on the same layer.
    CSceneObjectAnimations::Play(&object, CStringId("b"), 0.5f);
    EXPECT_EQ(b->fadeSpeed, 2.0f);
    EXPECT_EQ(a->fadeSpeed, -2.0f);
    EXPECT_EQ(other->fadeSpeed, 0.0f);
    EXPECT_EQ(b->clock.state, CAnimation::STATE_PLAYING);

    Frame(0.25f);
    EXPECT_NEAR(a->fade, 0.5f, 1e-6f);
    EXPECT_NEAR(b->fade, 0.5f, 1e-6f);
    // Another 0.3 s would take the fades to -0.1 and 1.1. They are held to 0 and 1, the faded-out
    // track is stopped and the finished fade-in loses its speed.
    Frame(0.3f);
    EXPECT_EQ(a->fade, 0.0f);
    EXPECT_EQ(a->clock.state, CAnimation::STATE_STOPPED);
    EXPECT_EQ(b->fade, 1.0f);
    EXPECT_EQ(b->fadeSpeed, 0.0f);
    EXPECT_EQ(other->fade, 1.0f);

    // A fade over no time plays at once instead of dividing by zero.
    Component()->CrossFade(a, 0.0f);
    EXPECT_EQ(a->fade, 1.0f);
    EXPECT_EQ(b->fade, 0.0f);
}

TEST_F(SceneObjectAnimations, TreeOperationsReachDescendantsAndSkipNeverShownSubtrees)
{
    CSceneObject* child = new CSceneObject(&object, -1, 0);
    CSceneObject* grandchild = new CSceneObject(child, -1, 0);
    CSceneObjectAnimations::AddAnimation(grandchild, CStringId("slide"), Slide());
    EXPECT_FALSE(CSceneObjectAnimations::IsPlayingForChildren(&object, CStringId("slide")));
    CSceneObjectAnimations::PlayForChildren(&object, CStringId("slide"), 0.0f);
    EXPECT_TRUE(CSceneObjectAnimations::IsPlayingForChildren(&object, CStringId("slide")));
    EXPECT_FALSE(CSceneObjectAnimations::IsPlaying(&object, CStringId("slide")));

    // Hidden subtrees advance their clocks but are not posed.
    child->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    Frame(0.5f);
    EXPECT_EQ(grandchild->GetTransformation().translation.x, 0.0f);
    child->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    // The clock reached 0.5 s while hidden, so posing without another Update is enough to show 50.
    CSceneObjectAnimations::UpdateTransformation(&object);
    EXPECT_NEAR(grandchild->GetTransformation().translation.x, 50.0f, 1e-4f);

    // Null objects are accepted everywhere; an animation handed over with one is not leaked.
    EXPECT_EQ(CSceneObjectAnimations::AddAnimation(nullptr, CStringId("x"), Slide()), nullptr);
    CSceneObjectAnimations::Play(nullptr, CStringId("x"), 0.0f);
    CSceneObjectAnimations::Update(nullptr, 1.0f);
    CSceneObjectAnimations::UpdateTransformation(nullptr);
    EXPECT_FALSE(CSceneObjectAnimations::IsPlayingForChildren(nullptr, CStringId("x")));
    // Deleted from the leaf upwards, while the parent of each is still alive.
    delete grandchild;
    delete child;
}

TEST(TransformationAnimationProxy, TracksFindTheirAnimationAgainAfterAReload)
{
    CTransformationAnimations registry;
    CTransformationAnimationProxy proxy(CStringId("slide"), &registry);
    EXPECT_EQ(proxy.GetLength(), 0.0f);
    CTransformation transformation;
    // Until the name is registered the proxy acts like an empty animation: length 0 and no change
    // to the transformation.
    proxy.ApplyTransformation(transformation, 1.0f, 0.5f);
    EXPECT_EQ(transformation.translation.x, 0.0f);

    registry.SetAnimation(CStringId("slide"), Slide());
    EXPECT_EQ(proxy.GetLength(), 1.0f);
    proxy.ApplyTransformation(transformation, 1.0f, 0.5f);
    EXPECT_NEAR(transformation.translation.x, 50.0f, 1e-4f);

    // Clear deletes the animation the proxy has just used. A kept pointer would dangle, so the
    // name has to be looked up again.
    registry.Clear();
    registry.SetAnimation(CStringId("slide"), Slide(200.0f));
    // The second argument is the weight, the third the time. Contributions add up: the 50 already
    // there plus 0.5 * 200 gives 150.
    proxy.ApplyTransformation(transformation, 0.5f, 1.0f);
    EXPECT_NEAR(transformation.translation.x, 150.0f, 1e-4f);
}

TEST(SceneObjectAnimationLoader, AnimationsTagMakesTracksFromItsChildren)
{
    CTransformationAnimations registry;
    registry.SetAnimation(CStringId("slide"), Slide());
    CSceneObjectAnimationLoader animationsTag(&registry);
    CSceneLoader loader(nullptr, nullptr, nullptr, nullptr, nullptr);
    loader.objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Animations"), &animationsTag));

    // The first track has no name and takes that of its animation data. Element names inside
    // Animations do not matter. Transformation stands after the tag, which puts the reading order
    // to the test.
    XmlText scene("<Scene><SceneObjects><SceneObject name=\"mover\">"
                  "  <Animations>"
                  "    <Track animationData=\"slide\" play=\"true\" loopCount=\"0\" speed=\"2\" weight=\"0.5\"/>"
                  "    <Anything animationData=\"slide\" name=\"back\" direction=\"backwards\" layer=\"3\""
                  "              startTime=\"0.25\"/>"
                  "    <Track animationData=\"slide\" name=\"frozen\" speed=\"-1\"/>"
                  "  </Animations>"
                  "  <Transformation><Translation x=\"5\"/></Transformation>"
                  "</SceneObject></SceneObjects></Scene>");
    CSceneResources resources;
    loader.Parse(resources, scene.Root(), nullptr);
    CSceneObject* mover = resources.GetSceneObject(CStringId("mover"));
    ASSERT_NE(mover, nullptr);
    CSceneObjectAnimations* component = mover->GetComponent<CSceneObjectAnimations>();
    ASSERT_NE(component, nullptr);
    // The tag is read once the object is complete, so the base is the authored placement.
    EXPECT_EQ(component->GetBaseTransformation().translation.x, 5.0f);
    ASSERT_EQ(component->GetAnimations().GetSize(), 3);

    const CSceneObjectAnimation* first = component->GetAnimation(CStringId("slide"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->clock.state, CAnimation::STATE_PLAYING);
    EXPECT_EQ(first->clock.loopCount, 0);
    EXPECT_EQ(first->clock.remainingLoops, 0);
    EXPECT_EQ(first->clock.speed, 2.0f);
    EXPECT_EQ(first->weight, 0.5f);

    const CSceneObjectAnimation* back = component->GetAnimation(CStringId("back"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->clock.direction, CAnimation::DIRECTION_BACKWARDS);
    EXPECT_EQ(back->layer, 3);
    EXPECT_EQ(back->startTime, 0.25f);
    // Without a play attribute a track stays stopped, and without loopCount it repeats endlessly.
    EXPECT_EQ(back->clock.state, CAnimation::STATE_STOPPED);
    EXPECT_EQ(back->clock.loopCount, CAnimation::LOOP_ENDLESS);

    // A speed below 0 becomes 0: the track never advances.
    CSceneObjectAnimation* frozen = component->GetAnimation(CStringId("frozen"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->clock.speed, 0.0f);
    frozen->Start();
    // At speed 2 the first track covers 1 s in this half second, while frozen is started but
    // stands still.
    CSceneObjectAnimations::Update(mover, 0.5f);
    EXPECT_EQ(frozen->clock.time, 0.0f);
    EXPECT_NEAR(first->clock.time, 1.0f, 1e-6f);

    LogCapture log(CLog::LEVEL_ERROR);
    XmlText lone("<Track animationData=\"slide\"/>");
    EXPECT_FALSE(animationsTag.LoadAnimation(lone.Root(), nullptr));
    EXPECT_EQ(log.ErrorCount(), 1);
}
