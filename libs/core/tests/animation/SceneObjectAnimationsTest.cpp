#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/ITransformationAnimation.h"
#include "core/math/CTransformation.h"
#include "core/scene/CSceneObject.h"

#include <gtest/gtest.h>

namespace
{
// Adds time x (weight x dx) to the translation's x over a given length: the strength and the
// clock time a track applies can both be read back from x.
class CSlide : public ITransformationAnimation
{
public:
    CSlide(float dx, float length) : dx(dx), length(length) {}
    void ApplyTransformation(CTransformation& transformation, float weight, float time) override
    {
        transformation.translation.x += weight * dx * time;
        transformation.changed = true;
    }
    float GetLength() const override { return length; }

private:
    float dx;
    float length;
};

float Step(CSceneObject& object, float dt)
{
    CSceneObjectAnimations::Update(&object, dt);
    CSceneObjectAnimations::UpdateTransformation(&object);
    return object.GetTransformation().translation.x;
}
} // namespace

TEST(SceneObjectAnimations, TrackPlaysOnceThenHoldsItsLastPoseWithoutPlaying)
{
    CSceneObject object(nullptr, -1, 0);
    object.GetTransformation().translation.x = 100.0f;
    CSceneObjectAnimation* track = CSceneObjectAnimations::AddAnimation(&object, CStringId("move"), new CSlide(1, 1));
    track->clock.loopCount = 0;
    CSceneObjectAnimations::Play(&object, CStringId("move"), 0.0f);

    EXPECT_FLOAT_EQ(Step(object, 0.5f), 100.5f);
    EXPECT_TRUE(CSceneObjectAnimations::IsPlaying(&object, CStringId("move")));
    EXPECT_FLOAT_EQ(Step(object, 0.75f), 101.0f);
    EXPECT_FALSE(CSceneObjectAnimations::IsPlaying(&object, CStringId("move")));
    EXPECT_FLOAT_EQ(Step(object, 0.5f), 101.0f);
}

TEST(SceneObjectAnimations, PlayStopsOnlyTracksOfTheSameLayer)
{
    CSceneObject object(nullptr, -1, 0);
    CSceneObjectAnimation* a = CSceneObjectAnimations::AddAnimation(&object, CStringId("a"), new CSlide(1, 10));
    CSceneObjectAnimation* b = CSceneObjectAnimations::AddAnimation(&object, CStringId("b"), new CSlide(1, 10));
    CSceneObjectAnimation* c = CSceneObjectAnimations::AddAnimation(&object, CStringId("c"), new CSlide(1, 10));
    c->layer = 1;
    CSceneObjectAnimations::Play(&object, CStringId("a"), 0.0f);
    CSceneObjectAnimations::Play(&object, CStringId("c"), 0.0f);
    CSceneObjectAnimations::Play(&object, CStringId("b"), 0.0f);
    EXPECT_EQ(a->clock.state, CAnimation::STATE_STOPPED);
    EXPECT_EQ(a->fade, 0.0f);
    EXPECT_EQ(b->clock.state, CAnimation::STATE_PLAYING);
    EXPECT_EQ(c->clock.state, CAnimation::STATE_PLAYING);
}

TEST(SceneObjectAnimations, CrossFadeMovesBothFadesAtOnePerFadeTime)
{
    CSceneObject object(nullptr, -1, 0);
    CSceneObjectAnimation* a = CSceneObjectAnimations::AddAnimation(&object, CStringId("a"), new CSlide(0, 10));
    CSceneObjectAnimation* b = CSceneObjectAnimations::AddAnimation(&object, CStringId("b"), new CSlide(0, 10));
    CSceneObjectAnimations::Play(&object, CStringId("a"), 0.0f);
    CSceneObjectAnimations::Play(&object, CStringId("b"), 0.5f);
    CSceneObjectAnimations::Update(&object, 0.25f);
    EXPECT_FLOAT_EQ(a->fade, 0.5f);
    EXPECT_FLOAT_EQ(b->fade, 0.5f);
    CSceneObjectAnimations::Update(&object, 0.5f);
    EXPECT_EQ(a->clock.state, CAnimation::STATE_STOPPED);
    EXPECT_EQ(a->fade, 0.0f);
    EXPECT_FLOAT_EQ(b->fade, 1.0f);
}

TEST(SceneObjectAnimations, OutsideMovesAndUnstartedTracksLeaveTheBasePose)
{
    CSceneObject object(nullptr, -1, 0);
    object.GetTransformation().translation.x = 3.0f;
    CSceneObjectAnimation* track = CSceneObjectAnimations::AddAnimation(&object, CStringId("a"), new CSlide(1, 10));
    object.GetTransformation().translation.x = 50.0f;
    EXPECT_FLOAT_EQ(Step(object, 1.0f), 3.0f);
    track->weight = 0.0f;
    CSceneObjectAnimations::Play(&object, CStringId("a"), 0.0f);
    EXPECT_FLOAT_EQ(Step(object, 1.0f), 3.0f);
}

TEST(SceneObjectAnimations, ChildrenOperationsWalkTheSubtreeAndSkipHiddenPoses)
{
    CSceneObject root(nullptr, -1, 0);
    CSceneObject child(&root, -1, 0);
    CSceneObject grandChild(&child, -1, 0);
    CSceneObjectAnimations::AddAnimation(&grandChild, CStringId("a"), new CSlide(1, 10));
    EXPECT_FALSE(CSceneObjectAnimations::IsPlayingForChildren(&root, CStringId("a")));
    CSceneObjectAnimations::PlayForChildren(&root, CStringId("a"), 0.0f);
    EXPECT_TRUE(CSceneObjectAnimations::IsPlayingForChildren(&root, CStringId("a")));
    EXPECT_FALSE(CSceneObjectAnimations::IsPlaying(&root, CStringId("a")));

    child.SetVisibility(CSceneObject::VISIBILITY_NEVER);
    CSceneObjectAnimations::Update(&root, 1.0f);
    CSceneObjectAnimations::UpdateTransformation(&root);
    EXPECT_FLOAT_EQ(grandChild.GetTransformation().translation.x, 0.0f);
    child.SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    CSceneObjectAnimations::UpdateTransformation(&root);
    EXPECT_FLOAT_EQ(grandChild.GetTransformation().translation.x, 1.0f);
    EXPECT_FALSE(CSceneObjectAnimations::IsPlaying(nullptr, CStringId("a")));
}
