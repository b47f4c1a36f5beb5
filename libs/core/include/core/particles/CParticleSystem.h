#pragma once
// The running particle effects in a fixed table of slots. Each added effect gets a key that
// handles name it by, so a handle whose effect ended or was replaced finds nothing. Every
// effect is advanced before any mesh is rewritten. The effects belong to the registry.

#include "core/containers/CArray.h"

class CParticleEffect;
class CSceneCamera;
class CTimer;

class CParticleSystem
{
public:
    struct SEffectHandle
    {
        CParticleEffect* effect = nullptr;
        int key = -1;
    };

    explicit CParticleSystem(int count);
    // Frees every slot; must run before the registry deletes the effects.
    ~CParticleSystem();
    CParticleSystem(const CParticleSystem&) = delete;
    CParticleSystem& operator=(const CParticleSystem&) = delete;

    // The effect's key; an effect already in a slot keeps its key. With no free slot the
    // effect is stopped and freed at once, and the result is -1.
    int AddEffect(CParticleEffect* effect);
    // Ends the slot's effect (free, detached, hidden) without deleting it.
    void RemoveEffectIndex(int index);
    void ClearEffects();
    void Update(const CTimer& timer, CSceneCamera* camera);
    // Null when no slot holds an effect with that key.
    CParticleEffect* GetEffect(int key) const;

    int GetNumSlots() const { return slots.GetSize(); }
    const SEffectHandle& GetSlot(int index) const { return slots[index]; }

private:
    CArray<SEffectHandle> slots;
    int nextKey;
};
