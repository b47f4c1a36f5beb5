#include "core/particles/CParticleEmitter.h"

#include "core/math/CRand.h"
#include "core/math/MathFunctions.h"
#include "core/platform/CTimer.h"

CParticleEmitter::CParticleEmitter() : settings(), accumulator(settings.emissionInterval), position(0.0f, 0.0f) {}

void CParticleEmitter::Reset(const SParticleEmitterData& newSettings)
{
    settings = newSettings;
    // A full interval waiting: the first positive frame time releases a particle.
    accumulator = settings.emissionInterval;
    position = Math::CVector2f(0.0f, 0.0f);
}

bool CParticleEmitter::EmitParticles(CVector<SParticle>& particles, int limit, const CTimer& timer)
{
    const float interval = settings.emissionInterval;
    accumulator += timer.GetFrameTime();
    if (limit > particles.GetSize())
        limit = particles.GetSize();
    bool released = false;
    for (int i = 0; i < limit; ++i)
    {
        SParticle& particle = particles[i];
        if (particle.timeLeft > 0.0f)
            continue;
        if (!(accumulator > interval))
            break;
        accumulator -= interval;
        EmitParticle(particle);
        released = true;
    }
    // While every particle lives, time would pile up into a burst once they die.
    if (accumulator > interval)
        accumulator = interval;
    return released;
}

void CParticleEmitter::EmitParticle(SParticle& particle)
{
    particle = SParticle();
    const SParticleEmitterData& s = settings;

    // The draws keep this order; a seeded run depends on it.
    const float r1 = CRand::RandFloat();
    const float r2 = CRand::RandFloat();
    particle.position.x = position.x + (s.spawnArea.x * r1 - s.spawnArea.x * 0.5f);
    particle.position.y = position.y + (s.spawnArea.y * r2 - s.spawnArea.y * 0.5f);

    const float r3 = CRand::RandFloat();
    particle.size = s.sizeMax * r3 + s.sizeMin * (1.0f - r3);

    const float r4 = CRand::RandFloat();
    particle.sizeChange = s.sizeChangeMax * r4 + s.sizeChangeMin * (1.0f - r4);

    const float r5 = CRand::RandFloat();
    const float r6 = CRand::RandFloat();
    const float direction = s.angle + s.spread * r6 - s.spread * 0.5f;
    const float speed = s.velocityMax * r5 + s.velocityMin * (1.0f - r5);
    particle.velocity = Math::CVector2f(speed * Math::Cos(direction), speed * Math::Sin(direction));

    const float r7 = CRand::RandFloat();
    particle.dampening = s.dampeningMax * r7 + s.dampeningMin * (1.0f - r7);

    // Quads turn along their direction of flight plus the random offset.
    const float r8 = CRand::RandFloat();
    particle.rotation = direction + (s.rotationMax * r8 + s.rotationMin * (1.0f - r8));

    const float r9 = CRand::RandFloat();
    particle.rotationSpeed = s.rotationSpeedMax * r9 + s.rotationSpeedMin * (1.0f - r9);

    const float r10 = CRand::RandFloat();
    particle.lifetime = s.timeToLiveMax * r10 + s.timeToLiveMin * (1.0f - r10);
    particle.timeLeft = particle.lifetime;

    long long cell = s.textureFrame;
    if (s.textureAnimationFrameCount >= 1 && s.textureAnimationSpeed <= 0)
        cell += CRand::Rand() % s.textureAnimationFrameCount;
    SetTextureCell(particle, cell);

    // Ranges at the ends of the float range can start a particle outside it: born dead, it
    // collapses at the emitter.
    if (!particle.IsWithinReach())
    {
        particle.timeLeft = 0.0f;
        particle.position = position;
        particle.size = Math::CVector2f(0.0f, 0.0f);
        particle.rotation = 0.0f;
    }
}

void CParticleEmitter::SetTextureCell(SParticle& particle, long long cell) const
{
    // Descriptions are mended on loading; a grid built in code without columns or rows still
    // must not divide by zero.
    const long long columns = settings.textureFramesX >= 1 ? settings.textureFramesX : 1;
    const long long rows = settings.textureFramesY >= 1 ? settings.textureFramesY : 1;
    const long long column = cell % columns;
    const long long row = cell / columns;
    const float du = 1.0f / static_cast<float>(columns);
    const float dv = 1.0f / static_cast<float>(rows);
    particle.uvStart = Math::CVector2f(du * static_cast<float>(column), dv * static_cast<float>(row));
    particle.uvEnd = Math::CVector2f(du + du * static_cast<float>(column), dv + dv * static_cast<float>(row));
    particle.textureRectChanged = true;
}
