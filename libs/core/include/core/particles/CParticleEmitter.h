#pragma once
// The emitter of one running effect: turns emission time into particles and gives each new
// particle its random start from the description's ranges.

#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/particles/SParticle.h"
#include "core/particles/SParticleEmitterData.h"

class CTimer;

class CParticleEmitter
{
public:
    CParticleEmitter();

    // Takes the settings; the first positive frame time emits at once.
    void Reset(const SParticleEmitterData& newSettings);

    // Releases as many particles as the accumulated time pays for into the dead particles
    // below limit, lowest index first; at most one interval is carried over. True when at
    // least one was released.
    bool EmitParticles(CVector<SParticle>& particles, int limit, const CTimer& timer);
    void EmitParticle(SParticle& particle);

    // Points the particle at cell of the texture grid (row by row from u, v = 0).
    void SetTextureCell(SParticle& particle, long long cell) const;

    SParticleEmitterData settings;
    // Emission seconds not yet turned into particles.
    float accumulator;
    // Where particles are born, in the effect's scene object's space.
    Math::CVector2f position;
};
