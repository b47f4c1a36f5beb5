/*
 * Blends keyed translation, scale and rotation into a transformation by weight. The result builds
 * on what the transformation already holds, so several animations can be applied in turn.
 */
#include "core/animation/CKeyFrameTransformationAnimation.h"

#include "core/math/CTransformation.h"

CKeyFrameTransformationAnimation::CKeyFrameTransformationAnimation()
    : translation(Math::CVector3f(0.0f, 0.0f, 0.0f))
    , scale(Math::CVector3f(1.0f, 1.0f, 1.0f))
    , rotation(Math::CQuaternion())
{
}

void CKeyFrameTransformationAnimation::ApplyTransformation(CTransformation& transformation, float weight, float time)
{
    transformation.changed = true;
    transformation.translation += translation.GetValue(time) * weight;

    transformation.changed = true;
    const Math::CVector3f s = scale.GetValue(time);
    // Weight 0 gives factor 1 and leaves the scale alone; weight 0.5 with a keyed scale of 3 gives
    // 2.
    transformation.scale.x *= (1.0f - weight) + weight * s.x;
    transformation.scale.y *= (1.0f - weight) + weight * s.y;
    transformation.scale.z *= (1.0f - weight) + weight * s.z;

    transformation.changed = true;
    transformation.rotation *= Math::Lerp<Math::CQuaternion>(Math::CQuaternion(), rotation.GetValue(time), weight);
}

// The track that ends last sets the length.
float CKeyFrameTransformationAnimation::GetLength() const
{
    float length = translation.GetLastTime();
    if (scale.GetLastTime() > length)
        length = scale.GetLastTime();
    if (rotation.GetLastTime() > length)
        length = rotation.GetLastTime();
    return length;
}
