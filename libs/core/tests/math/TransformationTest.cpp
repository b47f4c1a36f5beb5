/*
 * Follows animation from easing curves through key frame tracks to a placement's matrix. A tween
 * turns progress into an eased fraction, a track uses that to blend the two keys around a time,
 * and a transformation animation samples its translation, scale and rotation tracks and applies
 * them to a placement by weight. Tracks are filled before they are sampled, and applying an
 * animation changes the placement in place, so repeated calls add up.
 */
#include "core/animation/CKeyFrameTransformationAnimation.h"
#include "core/animation/CTween.h"
#include "core/animation/CTweenFunctions.h"
#include "core/math/CTransformation.h"
#include "coretest/GeometryTestUtil.h"

#include <gtest/gtest.h>

using Math::CMatrix4f;
using Math::CQuaternion;
using Math::CVector3f;

namespace
{
const float PI = 3.1415927f;
} // namespace

TEST(Transformation, MatrixIsTranslationRotationScale)
{
    CTransformation placement;
    placement.translation = CVector3f(1, 2, 3);
    placement.scale = CVector3f(2, 3, 4);
    placement.rotation = CQuaternion(CVector3f(0, 0, 1), PI / 2);
    CMatrix4f m;
    placement.GetMatrix(m);
    // (1, 1, 1) is scaled to (2, 3, 4), turned to (-3, 2, 4) and moved to (-2, 4, 7).
    ExpectVectorNear(m.TransformPoint(CVector3f(1, 1, 1)), CVector3f(-2, 4, 7));
    EXPECT_EQ(m[15], 1.0f);

    CTransformation identity;
    // The flag starts clear, and asking for the matrix needs no earlier change to be marked.
    EXPECT_FALSE(identity.changed);
    identity.GetMatrix(m);
    ExpectMatrixNear(m, IdentityMatrix(), 0.0f);
}

TEST(Tween, EaseModesAtKeyTimes)
{
    struct SCase
    {
        CTween::FEase ease;
        CTween::EEaseMode mode;
        float t;
        float expected;
    };
    // For quad, OUT mirrors the curve: 1 - quad(1 - 0.5) = 0.75. IN_OUT runs each half at double
    // speed and half height: 0.25 gives quad(0.5) / 2 = 0.125, and 0.75 gives 1 - 0.125 = 0.875.
    // Zero with OUT therefore gives 1. The mode cast from 3 gives 0, not the linear 0.5.
    const SCase cases[] = {
        {CTweenFunctions::Linear, CTween::EASE_MODE_OUT, 0.3f, 0.3f},
        {CTweenFunctions::Quad, CTween::EASE_MODE_IN, 0.5f, 0.25f},
        {CTweenFunctions::Quad, CTween::EASE_MODE_OUT, 0.5f, 0.75f},
        {CTweenFunctions::Quad, CTween::EASE_MODE_IN_OUT, 0.5f, 0.5f},
        {CTweenFunctions::Quad, CTween::EASE_MODE_IN_OUT, 0.25f, 0.125f},
        {CTweenFunctions::Quad, CTween::EASE_MODE_IN_OUT, 0.75f, 0.875f},
        {CTweenFunctions::Cubic, CTween::EASE_MODE_IN, 0.5f, 0.125f},
        {CTweenFunctions::Quart, CTween::EASE_MODE_IN, 0.5f, 0.0625f},
        {CTweenFunctions::Quint, CTween::EASE_MODE_IN, 0.5f, 0.03125f},
        {CTweenFunctions::Back, CTween::EASE_MODE_IN, 1.0f, 1.0f},
        {CTweenFunctions::Elastic, CTween::EASE_MODE_IN, 1.0f, 1.0f},
        {CTweenFunctions::One, CTween::EASE_MODE_IN, 0.2f, 1.0f},
        {CTweenFunctions::Zero, CTween::EASE_MODE_OUT, 0.2f, 1.0f},
        {CTweenFunctions::Linear, static_cast<CTween::EEaseMode>(3), 0.5f, 0.0f},
    };
    for (const SCase& c : cases)
        EXPECT_NEAR(CTween::Tween(c.t, c.ease, c.mode), c.expected, 1e-6f) << "mode " << c.mode << " t " << c.t;
}

TEST(Tween, BackDipsBelowZeroAtTheStart)
{
    EXPECT_LT(CTweenFunctions::Back(0.2f), 0.0f);
    // Needs a tolerance because the elastic curve starts close to 0 rather than exactly on it.
    EXPECT_NEAR(CTweenFunctions::Elastic(0.0f), 0.0f, 1e-3f);
}

TEST(KeyFrames, ValuesAroundAndBetweenKeys)
{
    // The constructor's value is what a track without keys returns.
    CKeyFrames<CVector3f, float> track(CVector3f(9, 9, 9));
    EXPECT_EQ(track.GetValue(1.0f), CVector3f(9, 9, 9));
    track.AddKeyFrame(1.0f, CVector3f(10, 0, 0), nullptr, CTween::EASE_MODE_DEFAULT);
    track.AddKeyFrame(3.0f, CVector3f(20, 0, 0), nullptr, CTween::EASE_MODE_DEFAULT);
    // Added last but timed between the others, so the track must insert it in time order for the
    // lookups below to find the right pair.
    track.AddKeyFrame(2.0f, CVector3f(0, 0, 0), CTweenFunctions::Quad, CTween::EASE_MODE_IN);
    struct SCase
    {
        float time;
        float x;
    };
    const SCase cases[] = {
        {0.0f, 10},             // before the first key
        {1.0f, 10},             // on a key
        {1.5f, 5},              // linear, from the first key's function
        {2.0f, 0},              // on the inserted key
        {2.5f, 5},              // the segment eases with its first key's quad: 0.25 of the way
        {3.0f, 20}, {7.0f, 20}, // after the last key
    };
    for (const SCase& c : cases)
        EXPECT_FLOAT_EQ(track.GetValue(c.time).x, c.x) << "time " << c.time;
}

TEST(KeyFrames, KeyAtAnExistingTimeReplacesOnlyTheValue)
{
    // Braces make this a variable; plain parentheses around CVector3f() would declare a function.
    CKeyFrames<CVector3f, float> track{CVector3f()};
    track.AddKeyFrame(0.0f, CVector3f(0, 0, 0), CTweenFunctions::Quad, CTween::EASE_MODE_IN);
    track.AddKeyFrame(1.0f, CVector3f(4, 0, 0), nullptr, CTween::EASE_MODE_DEFAULT);
    // Hits the key at time 0: its value becomes 2, while the function and mode passed here are
    // ignored.
    track.AddKeyFrame(0.0f, CVector3f(2, 0, 0), CTweenFunctions::Linear, CTween::EASE_MODE_OUT);
    ASSERT_EQ(track.GetKeys().GetSize(), 2);
    EXPECT_EQ(track.GetKeys()[0].tweenFunction, &CTweenFunctions::Quad);
    EXPECT_EQ(track.GetKeys()[0].easeMode, CTween::EASE_MODE_IN);
    // 2 + 2 x quad(0.5)
    EXPECT_FLOAT_EQ(track.GetValue(0.5f).x, 2.5f);
}

TEST(KeyFrames, WrapModeFoldsTimesIntoTheKeyRange)
{
    CKeyFrames<CVector3f, float> track{CVector3f()};
    track.SetRepeatType(KEY_FRAMES_REPEAT_WRAP);
    track.AddKeyFrame(0.0f, CVector3f(0, 0, 0), nullptr, CTween::EASE_MODE_DEFAULT);
    track.AddKeyFrame(2.0f, CVector3f(8, 0, 0), nullptr, CTween::EASE_MODE_DEFAULT);
    struct SCase
    {
        float time;
        float x;
    };
    // The range is 2 long: -1 folds to 1 and 2.5 to 0.5. A time of 4 lands on the last key, not
    // the first, so whole multiples above the range keep the end value 8.
    const SCase cases[] = {{0.0f, 0}, {2.0f, 8}, {4.0f, 8}, {-1.0f, 4}, {2.5f, 2}, {5.0f, 4}};
    for (const SCase& c : cases)
        EXPECT_FLOAT_EQ(track.GetValue(c.time).x, c.x) << "time " << c.time;
}

TEST(KeyFrames, OppositeRotationsBlendThroughAShorterQuaternion)
{
    CKeyFrames<CQuaternion, float> track((CQuaternion()));
    const CQuaternion q(CVector3f(0, 1, 0), 1.0f);
    track.AddKeyFrame(0.0f, q, nullptr, CTween::EASE_MODE_DEFAULT);
    // The negated quaternion is the same rotation, but the blend works on raw components: halfway,
    // q / 2 and -q / 2 cancel to zero. The sign is not flipped and the result is not normalised.
    track.AddKeyFrame(1.0f, CQuaternion(-q.w, -q.x, -q.y, -q.z), nullptr, CTween::EASE_MODE_DEFAULT);
    ExpectQuaternionNear(track.GetValue(0.5f), CQuaternion(0, 0, 0, 0));
}

TEST(KeyFrameTransformationAnimation, WithoutKeysOnlyMarksTheChange)
{
    CKeyFrameTransformationAnimation animation;
    CTransformation placement;
    placement.translation = CVector3f(1, 2, 3);
    placement.scale = CVector3f(2, 2, 2);
    // Takes the weight, then the time. The placement is marked as changed even though no track has
    // a key to apply.
    animation.ApplyTransformation(placement, 1.0f, 0.5f);
    EXPECT_TRUE(placement.changed);
    EXPECT_EQ(placement.translation, CVector3f(1, 2, 3));
    EXPECT_EQ(placement.scale, CVector3f(2, 2, 2));
    ExpectQuaternionNear(placement.rotation, CQuaternion(), 0.0f);
    EXPECT_EQ(animation.GetLength(), 0.0f);
}

TEST(KeyFrameTransformationAnimation, WeightScalesEveryTrack)
{
    CKeyFrameTransformationAnimation animation;
    animation.GetTranslationKeys().AddKeyFrame(0.0f, CVector3f(4, 0, 0), nullptr, CTween::EASE_MODE_DEFAULT);
    animation.GetScaleKeys().AddKeyFrame(2.0f, CVector3f(3, 3, 3), nullptr, CTween::EASE_MODE_DEFAULT);
    const CQuaternion turn(CVector3f(0, 0, 1), PI / 2);
    animation.GetRotationKeys().AddKeyFrame(1.0f, turn, nullptr, CTween::EASE_MODE_DEFAULT);
    // The length is the latest key time over the three tracks; the scale key at 2 outlasts those
    // at 0 and 1.
    EXPECT_EQ(animation.GetLength(), 2.0f);

    struct SCase
    {
        float weight;
        float x;
        float scale;
        CQuaternion rotation;
    };
    // At weight 0.5, x is 1 + 0.5 x 4 = 3 and the scale goes halfway from 1 to 3. The rotation is
    // blended from the identity component by component and stays shorter than unit length.
    const SCase cases[] = {
        {0.0f, 1, 1, CQuaternion()},
        {1.0f, 5, 3, turn},
        {0.5f, 3, 2, CQuaternion(0.5f + 0.5f * turn.w, 0, 0, 0.5f * turn.z)},
    };
    for (const SCase& c : cases)
    {
        // A new placement per case, since applying builds on the values already there.
        CTransformation placement;
        placement.translation = CVector3f(1, 0, 0);
        // Time 2 is at or past the single key of each track, so they yield their key values and
        // just the weight varies.
        animation.ApplyTransformation(placement, c.weight, 2.0f);
        EXPECT_FLOAT_EQ(placement.translation.x, c.x) << "weight " << c.weight;
        EXPECT_FLOAT_EQ(placement.scale.y, c.scale) << "weight " << c.weight;
        ExpectQuaternionNear(placement.rotation, c.rotation);
    }
}

TEST(KeyFrameTransformationAnimation, AnimationsAppliedInTurnCombine)
{
    CKeyFrameTransformationAnimation move;
    move.GetTranslationKeys().AddKeyFrame(0.0f, CVector3f(1, 0, 0), nullptr, CTween::EASE_MODE_DEFAULT);
    move.GetScaleKeys().AddKeyFrame(0.0f, CVector3f(2, 2, 2), nullptr, CTween::EASE_MODE_DEFAULT);
    CTransformation placement;
    move.ApplyTransformation(placement, 1.0f, 0.0f);
    // The second call works on the result of the first: translations add, 1 + 1 = 2, and scales
    // multiply, 2 x 2 = 4.
    move.ApplyTransformation(placement, 1.0f, 0.0f);
    EXPECT_EQ(placement.translation, CVector3f(2, 0, 0));
    EXPECT_EQ(placement.scale, CVector3f(4, 4, 4));
}
