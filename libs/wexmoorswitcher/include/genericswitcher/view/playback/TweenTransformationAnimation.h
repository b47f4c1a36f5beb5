#pragma once
// Moves, scales and colours one scene object from an origin to a destination over a duration:
// straight or along a quadratic curve, scaling directly or through a pulse, eased by a tween
// function. Rotation is never touched.

#include "genericswitcher/view/playback/ITweenTransformationAnimation.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationData.h"

class CColorf;
class CSceneObject;

namespace GenericSwitcher
{
class TweenTransformationAnimation : public ITweenTransformationAnimation
{
public:
    explicit TweenTransformationAnimation(const TweenTransformationAnimationData& data) : data(data) {}

    void ApplyTransformation(CTransformation& transformation, float weight, float time) override;
    float GetLength() const override { return data.duration; }
    ITweenTransformationAnimation* Clone() const override { return new TweenTransformationAnimation(data); }
    void ReInitialize(const ITweenTransformationAnimation& other) override;
    void DropCallbacks() override;
    void OnStart() override;
    void OnComplete() override;
    void OnUpdate(const CTimer& timer) override;
    float GetDelay() const override { return data.delay; }
    void SetDelay(float delay) override { data.delay = delay; }
    Math::CVector3f GetOrigin() const override { return data.origin.translation.GetValue(); }
    Math::CVector3f GetDestination() const override { return data.destination.scale.GetValue(); }
    CTween::EEaseMode GetEaseMode() const override { return data.easeMode; }
    CTween::FEase GetTweenFunction() const override { return data.tweenFunction; }

    const TweenTransformationAnimationData& GetData() const { return data; }

    static void RecursiveSetVertexColours(CSceneObject* object, const CColorf& colour, bool alphaOnly, bool recursive);
    static void RecursiveSetMaterialColour(CSceneObject* object, const CColorf& colour, bool recursive);

private:
    TweenTransformationAnimationData data;
};
} // namespace GenericSwitcher
