#include "core/animation/CTransformationAnimationProxy.h"

#include "core/animation/CTransformationAnimations.h"

ITransformationAnimation* CTransformationAnimationProxy::Resolve() const
{
    return animations != nullptr ? (*animations)[name] : nullptr;
}

void CTransformationAnimationProxy::ApplyTransformation(CTransformation& transformation, float weight, float time)
{
    if (ITransformationAnimation* animation = Resolve())
        animation->ApplyTransformation(transformation, weight, time);
}

float CTransformationAnimationProxy::GetLength() const
{
    const ITransformationAnimation* animation = Resolve();
    return animation != nullptr ? animation->GetLength() : 0.0f;
}
