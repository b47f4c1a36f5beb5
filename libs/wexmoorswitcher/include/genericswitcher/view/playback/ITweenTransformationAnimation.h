#pragma once
// A tween played as a transformation track: a scene animation that also carries its delay,
// ease and the callbacks the timeline calls.

#include "core/animation/CTween.h"
#include "core/animation/ITransformationAnimation.h"
#include "core/math/CVector3f.h"

class CTimer;

namespace GenericSwitcher
{
class ITweenTransformationAnimation : public ITransformationAnimation
{
public:
    ~ITweenTransformationAnimation() override {}
    // The caller owns the copy.
    virtual ITweenTransformationAnimation* Clone() const = 0;
    // Takes over the other tween's whole description, callbacks included.
    virtual void ReInitialize(const ITweenTransformationAnimation& other) = 0;
    // Forgets the three callbacks and keeps the pose: a copy that only poses its object holds
    // nothing the callbacks captured (a view holding that very object would never go).
    virtual void DropCallbacks() = 0;
    virtual void OnStart() = 0;
    virtual void OnComplete() = 0;
    virtual void OnUpdate(const CTimer& timer) = 0;
    virtual float GetDelay() const = 0;
    virtual void SetDelay(float delay) = 0;
    // The origin's translation value and the destination's scale value.
    virtual Math::CVector3f GetOrigin() const = 0;
    virtual Math::CVector3f GetDestination() const = 0;
    virtual CTween::EEaseMode GetEaseMode() const = 0;
    virtual CTween::FEase GetTweenFunction() const = 0;
};
} // namespace GenericSwitcher
