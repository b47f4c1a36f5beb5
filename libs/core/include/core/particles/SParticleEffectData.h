#pragma once
// One particle effect description as read from its file: the emitter settings plus texture,
// blending, particle count, emission time, space and force. Effects copy it when they start,
// so a later reload does not touch running ones.

#include "core/math/CVector2f.h"
#include "core/particles/SParticleEmitterData.h"
#include "core/strings/CString.h"

struct SParticleEffectData
{
    enum EBlendMode
    {
        BLEND_MODE_ADD = 0,
        BLEND_MODE_MULTIPLY = 1,
    };

    SParticleEmitterData emitter;
    // Resolved by the registry; null when no file names one.
    CString texture;
    int blendMode = BLEND_MODE_MULTIPLY;
    // The most particles alive at once (an effect caps it at its capacity).
    int particleCount = 16;
    // Seconds of emission; negative emits until the effect is stopped.
    float timeToEmit = 5.0f;
    // True: particles are born at the start position inside an unmoved scene object; false: the
    // scene object moves there and particles are born at its origin.
    bool worldSpace = true;
    // Acceleration of every particle, units per second squared.
    Math::CVector2f directionalForce = Math::CVector2f(0.0f, 0.0f);

    // Mends values the simulation cannot work with: a negative particle count becomes 0, a
    // texture grid without columns or rows and an animation without cells get 1, and numbers
    // out of the float range take their defaults. Each mend is logged, naming source. True
    // when nothing needed mending.
    bool Mend(const char* source);
};
