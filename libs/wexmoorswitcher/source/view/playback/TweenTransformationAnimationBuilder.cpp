/*
 * Collects a tween's settings through chained calls and makes a tween from them. Setters only
 * write to the builder's data, so their order does not matter, though a repeated call replaces the
 * earlier value. Building leaves the settings in place for another tween.
 */
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"

#include "genericswitcher/view/playback/TweenTransformationAnimation.h"

namespace GenericSwitcher
{
namespace
{
// The kind must be set along with the coordinates, since an element of kind none does not count as
// set when the tween is applied.
void SetAbsolute(TweenPoint::Element& element, const Math::CVector3f& value)
{
    element.kind = TweenPoint::Element::KIND_ABSOLUTE;
    element.x = value.x;
    element.y = value.y;
    element.z = value.z;
}
} // namespace

SP<ITweenTransformationAnimation> TweenTransformationAnimationBuilder::Build() const
{
    return SP<ITweenTransformationAnimation>(new TweenTransformationAnimation(data));
}

TweenTransformationAnimationBuilder& TweenTransformationAnimationBuilder::SetTranslation(const Math::CVector3f& from,
                                                                                         const Math::CVector3f& to)
{
    SetAbsolute(data.origin.translation, from);
    SetAbsolute(data.destination.translation, to);
    return *this;
}

TweenTransformationAnimationBuilder& TweenTransformationAnimationBuilder::SetScale(const Math::CVector3f& from,
                                                                                   const Math::CVector3f& to)
{
    SetAbsolute(data.origin.scale, from);
    SetAbsolute(data.destination.scale, to);
    return *this;
}

// A duration of zero or less puts the tween at its destination from its first pose.
TweenTransformationAnimationBuilder& TweenTransformationAnimationBuilder::SetDuration(float seconds)
{
    data.duration = seconds;
    return *this;
}

// Timeline runs the start callback before it counts the delay down, not after.
TweenTransformationAnimationBuilder& TweenTransformationAnimationBuilder::SetDelay(float seconds)
{
    data.delay = seconds;
    return *this;
}

TweenTransformationAnimationBuilder& TweenTransformationAnimationBuilder::SetEase(CTween::FEase function,
                                                                                  CTween::EEaseMode mode)
{
    data.tweenFunction = function;
    data.easeMode = mode;
    return *this;
}

// The control point bends the translation only, so it has no effect unless a translation is set
// too.
TweenTransformationAnimationBuilder& TweenTransformationAnimationBuilder::SetCurve(const Math::CVector3f& controlPoint)
{
    data.curve = true;
    data.controlPoint = controlPoint;
    return *this;
}

// The factor multiplies the origin scale: an origin of 2 with factor 1.5 peaks at 3 before heading
// for the destination.
TweenTransformationAnimationBuilder& TweenTransformationAnimationBuilder::SetPulse(float factor)
{
    data.pulse = true;
    data.pulseScaleFactor = factor;
    return *this;
}

TweenTransformationAnimationBuilder& TweenTransformationAnimationBuilder::SetOnStart(std::function<void()> callback)
{
    data.onStart = std::move(callback);
    return *this;
}

// Timeline calls this only while the track is playing, so neither during the delay nor when tweens
// are completed at once.
TweenTransformationAnimationBuilder&
TweenTransformationAnimationBuilder::SetOnUpdate(std::function<void(const CTimer&)> callback)
{
    data.onUpdate = std::move(callback);
    return *this;
}

// The tween is still at the head of its queue when this runs, so a tween appended from here to the
// same timeline plays next.
TweenTransformationAnimationBuilder& TweenTransformationAnimationBuilder::SetOnComplete(std::function<void()> callback)
{
    data.onComplete = std::move(callback);
    return *this;
}
} // namespace GenericSwitcher
