#pragma once
// Anything that animates a placement: key-frame animations, their registry proxies and the
// game's own tweens.

class CTransformation;

class ITransformationAnimation
{
public:
    virtual ~ITransformationAnimation() {}
    // Blends the animation's value at time (seconds) into the transformation with weight.
    virtual void ApplyTransformation(CTransformation& transformation, float weight, float time) = 0;
    // In seconds.
    virtual float GetLength() const = 0;
};
