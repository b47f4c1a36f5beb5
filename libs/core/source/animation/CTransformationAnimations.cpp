#include "core/animation/CTransformationAnimations.h"

#include "core/animation/ITransformationAnimation.h"

CTransformationAnimations::CTransformationAnimations(int bucketCount, bool autoGrow) : animations(bucketCount, autoGrow)
{
}

CTransformationAnimations::~CTransformationAnimations() { Clear(); }

void CTransformationAnimations::SetAnimation(const CStringId& name, ITransformationAnimation* animation)
{
    if (ITransformationAnimation** old = animations.Get(name))
    {
        if (*old == animation)
            return;
        delete *old;
        *old = nullptr;
    }
    animations.Set(name, animation);
}

void CTransformationAnimations::Clear()
{
    for (int i = 0; i < animations.GetSize(); ++i)
    {
        delete animations.GetEntry(i).value;
        animations.GetEntry(i).value = nullptr;
    }
    animations.Clear();
}

ITransformationAnimation* CTransformationAnimations::Find(const CStringId& name) const
{
    ITransformationAnimation* const* found = animations.Get(name);
    return found != nullptr ? *found : nullptr;
}
