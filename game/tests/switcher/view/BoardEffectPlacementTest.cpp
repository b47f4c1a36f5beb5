// Effects put on the board stay where they were put while their own tracks play: a playing track
// rebuilds its object from the base pose every frame.

#include "core/animation/CKeyFrameTransformationAnimation.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/scene/CSceneObject.h"
#include "switcher/view/BoardView.h"

#include <gtest/gtest.h>

namespace
{
// Grows from nothing to twice its size over 0.4 s, as the bursts and flashes do.
CKeyFrameTransformationAnimation* Grow()
{
    CKeyFrameTransformationAnimation* animation = new CKeyFrameTransformationAnimation();
    animation->GetScaleKeys().AddKeyFrame(0.0f, Math::CVector3f(0.0f, 0.0f, 1.0f), nullptr, CTween::EASE_MODE_DEFAULT);
    animation->GetScaleKeys().AddKeyFrame(0.4f, Math::CVector3f(2.0f, 2.0f, 1.0f), nullptr, CTween::EASE_MODE_DEFAULT);
    return animation;
}
} // namespace

TEST(BoardEffectPlacement, APlacedEffectKeepsItsPlaceWhileItsTrackPlays)
{
    CSceneObject effect(nullptr, -1, 0);
    CSceneObjectAnimation* track = CSceneObjectAnimations::AddAnimation(&effect, CStringId("grow"), Grow());
    ASSERT_NE(track, nullptr);
    track->clock.loopCount = 0;
    track->Start();
    // A cell left of and below the board layer's origin, where the scene put it first.
    const Math::CVector3f at(-135.0f, 236.0f, 5.0f);
    BoardView::PlaceSceneObject(effect, at);
    for (int frame = 0; frame < 20; ++frame)
    {
        CSceneObjectAnimations::Update(&effect, 1.0f / 60.0f);
        CSceneObjectAnimations::UpdateTransformation(&effect);
        const Math::CVector3f& translation = effect.GetTransformation().translation;
        ASSERT_EQ(at.x, translation.x) << frame;
        ASSERT_EQ(at.y, translation.y) << frame;
        ASSERT_EQ(at.z, translation.z) << frame;
    }
    // The track itself still plays.
    EXPECT_GT(effect.GetTransformation().scale.x, 1.0f);
}
