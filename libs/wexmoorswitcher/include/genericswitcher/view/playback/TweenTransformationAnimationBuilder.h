#pragma once
// Fills a tween description field by field and builds animations from it; each Build copies
// the description as it is at that moment.

#include "core/base/SP.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationData.h"

namespace GenericSwitcher
{
class ITweenTransformationAnimation;

class TweenTransformationAnimationBuilder
{
public:
    SP<ITweenTransformationAnimation> Build() const;

    TweenTransformationAnimationData& GetData() { return data; }

    // Translation from one absolute point to another.
    TweenTransformationAnimationBuilder& SetTranslation(const Math::CVector3f& from, const Math::CVector3f& to);
    // Scale from one absolute size to another.
    TweenTransformationAnimationBuilder& SetScale(const Math::CVector3f& from, const Math::CVector3f& to);
    TweenTransformationAnimationBuilder& SetDuration(float seconds);
    TweenTransformationAnimationBuilder& SetDelay(float seconds);
    TweenTransformationAnimationBuilder& SetEase(CTween::FEase function, CTween::EEaseMode mode);
    TweenTransformationAnimationBuilder& SetCurve(const Math::CVector3f& controlPoint);
    TweenTransformationAnimationBuilder& SetPulse(float factor);
    TweenTransformationAnimationBuilder& SetOnStart(std::function<void()> callback);
    TweenTransformationAnimationBuilder& SetOnUpdate(std::function<void(const CTimer&)> callback);
    TweenTransformationAnimationBuilder& SetOnComplete(std::function<void()> callback);

private:
    TweenTransformationAnimationData data;
};
} // namespace GenericSwitcher
