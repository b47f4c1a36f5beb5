#pragma once
// What a started effect hands back: the particle effects it follows and the looping sounds it
// started, so that the caller can stop, kill, pause and poll them together. A plain value that
// owns nothing; copies name the same running parts. It holds at most eight of each.

#include "core/containers/CStaticVector.h"
#include "core/particles/CParticleEffectHandle.h"
#include "core/strings/CStringId.h"

class CSounds;

class CEffectHandle
{
public:
    static const int MAX_ENTRIES = 8;

    typedef CStaticVector<CParticleEffectHandle, MAX_ENTRIES> CParticleEffectHandles;
    typedef CStaticVector<CStringId, MAX_ENTRIES> CLoopingSounds;

    CEffectHandle() : sounds(nullptr) {}
    explicit CEffectHandle(CSounds* sounds) : sounds(sounds) {}

    // Emission ends (particles out live their lives) and looping sounds stop.
    void Stop();
    // The particle effects vanish at once and looping sounds stop.
    void Kill();
    // A followed particle effect still emits, or a looping sound still plays.
    bool IsAlive();
    // Pauses emission and stops the looping sounds, or lets both go on again.
    void SetPaused(bool paused);

    // False, adding nothing, once MAX_ENTRIES are held.
    bool AddFollowParticleEffect(const CParticleEffectHandle& handle);
    bool AddLoopingSound(const CStringId& name);

    CParticleEffectHandles& GetFollowParticleEffects() { return particleEffects; }
    const CLoopingSounds& GetLoopingSounds() const { return loopingSounds; }
    CSounds* GetSounds() const { return sounds; }

private:
    void StopLoopingSounds();

    CParticleEffectHandles particleEffects;
    CLoopingSounds loopingSounds;
    CSounds* sounds;
};
