#pragma once
// How one particle effect releases its particles and what each particle starts with. Every
// min/max pair is a range each particle draws its own value from (min may exceed max). Angles
// are radians here; the description files give degrees.

#include "core/math/CColorf.h"
#include "core/math/CVector2f.h"

struct SParticleEmitterData
{
    // Seconds of emission per particle released.
    float emissionInterval = 0.1f;
    // Direction of emission and the width of the range of directions around it.
    float angle = -1.5707964f;
    float spread = 6.2831855f;
    // Units per second.
    float velocityMin = 100.0f;
    float velocityMax = 200.0f;
    // Seconds.
    float timeToLiveMin = 0.4f;
    float timeToLiveMax = 1.4f;
    // Velocity damping; 1 means none.
    float dampeningMin = 0.98f;
    float dampeningMax = 0.98f;
    // Added to the direction of flight at birth.
    float rotationMin = 0.0f;
    float rotationMax = 0.0f;
    // Radians per second.
    float rotationSpeedMin = 0.0f;
    float rotationSpeedMax = 0.0f;
    // Width and height of a particle's quad, and their growth per second.
    Math::CVector2f sizeMin = Math::CVector2f(8.0f, 8.0f);
    Math::CVector2f sizeMax = Math::CVector2f(8.0f, 8.0f);
    Math::CVector2f sizeChangeMin = Math::CVector2f(32.0f, 32.0f);
    Math::CVector2f sizeChangeMax = Math::CVector2f(32.0f, 32.0f);
    CColorf startColor = CColorf(1.0f, 1.0f, 1.0f, 1.0f);
    CColorf endColor = CColorf(1.0f, 1.0f, 1.0f, 1.0f);
    // Particles are born inside a rectangle of this size centred on the emitter.
    Math::CVector2f spawnArea = Math::CVector2f(0.0f, 0.0f);
    // First cell of the texture grid; cells are numbered row by row from the top left.
    int textureFrame = 0;
    // Milliseconds per cell of the animation; 0 or less: none.
    int textureAnimationSpeed = 0;
    // Cells of the animation; without animation each particle shows one of these at random.
    int textureAnimationFrameCount = 1;
    // Columns and rows of the texture grid.
    int textureFramesX = 1;
    int textureFramesY = 1;
};
