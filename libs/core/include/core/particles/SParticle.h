#pragma once
// One particle of a running effect, in the space of the effect's scene object. Three flags say
// which parts of its quad the next mesh rewrite must write.

#include "core/math/CVector2f.h"

struct SParticle
{
    // Seconds drawn at birth, and seconds still to live; alive while timeLeft is above 0.
    float lifetime = 0.0f;
    float timeLeft = 0.0f;
    float dampening = 0.98f;
    // Radians, and radians per second.
    float rotation = 0.0f;
    float rotationSpeed = 0.0f;
    // Centre of the quad.
    Math::CVector2f position = Math::CVector2f(0.0f, 0.0f);
    Math::CVector2f velocity = Math::CVector2f(0.0f, 0.0f);
    Math::CVector2f size = Math::CVector2f(16.0f, 16.0f);
    Math::CVector2f sizeChange = Math::CVector2f(0.0f, 0.0f);
    // The part of the texture the quad shows.
    Math::CVector2f uvStart = Math::CVector2f(0.0f, 0.0f);
    Math::CVector2f uvEnd = Math::CVector2f(1.0f, 1.0f);
    bool geometryChanged = true;
    bool colorChanged = true;
    bool textureRectChanged = true;

    // Particles further out than this, or larger, or turned by no finite angle, are dropped:
    // their quads would leave the float range (or turn NaN). Nothing a screen shows comes
    // near it.
    static constexpr float MAX_REACH = 1.0e18f;

    bool IsWithinReach() const
    {
        return position.x < MAX_REACH && position.x > -MAX_REACH && position.y < MAX_REACH && position.y > -MAX_REACH &&
               size.x < MAX_REACH && size.x > -MAX_REACH && size.y < MAX_REACH && size.y > -MAX_REACH &&
               rotation - rotation == 0.0f;
    }
};
