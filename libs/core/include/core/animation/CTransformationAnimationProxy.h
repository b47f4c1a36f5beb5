#pragma once
// A track's stand-in for an animation of the registry: it holds only the name and looks the
// animation up on every use, so tracks survive the registry being cleared and reloaded.

#include "core/animation/ITransformationAnimation.h"
#include "core/strings/CStringId.h"

class CTransformationAnimations;

class CTransformationAnimationProxy : public ITransformationAnimation
{
public:
    // The registry is borrowed and may be null.
    CTransformationAnimationProxy(const CStringId& name, CTransformationAnimations* animations)
        : name(name), animations(animations)
    {
    }

    // Nothing, and length 0, while the registry has no animation of the name.
    void ApplyTransformation(CTransformation& transformation, float weight, float time) override;
    float GetLength() const override;

    const CStringId& GetName() const { return name; }

private:
    ITransformationAnimation* Resolve() const;

    CStringId name;
    CTransformationAnimations* animations;
};
