#include "core/particles/CParticleSystem.h"

#include "core/mesh/CMesh.h"
#include "core/particles/CParticleEffect.h"

CParticleSystem::CParticleSystem(int count) : slots(count > 0 ? count : 0), nextKey(1) {}

CParticleSystem::~CParticleSystem() { ClearEffects(); }

int CParticleSystem::AddEffect(CParticleEffect* effect)
{
    if (effect == nullptr)
        return -1;
    // An object restarted while still waiting in its slot keeps slot and key.
    for (const SEffectHandle& slot : slots)
    {
        if (slot.effect == effect)
            return slot.key;
    }
    for (SEffectHandle& slot : slots)
    {
        if (slot.effect != nullptr)
            continue;
        slot.effect = effect;
        slot.key = nextKey;
        // Keys never take -1, the mark of a free slot; past the largest int they wrap to 0.
        nextKey = nextKey == 2147483647 ? 0 : nextKey + 1;
        return slot.key;
    }
    effect->Stop();
    effect->Kill();
    return -1;
}

void CParticleSystem::RemoveEffectIndex(int index)
{
    if (index < 0 || index >= slots.GetSize())
        return;
    SEffectHandle& slot = slots[index];
    if (slot.effect != nullptr)
        slot.effect->Kill();
    slot.effect = nullptr;
    slot.key = -1;
}

void CParticleSystem::ClearEffects()
{
    for (int i = 0; i < slots.GetSize(); ++i)
        RemoveEffectIndex(i);
}

void CParticleSystem::Update(const CTimer& timer, CSceneCamera* camera)
{
    for (int i = 0; i < slots.GetSize(); ++i)
    {
        if (slots[i].effect != nullptr && !slots[i].effect->Update(timer, camera))
            RemoveEffectIndex(i);
    }
    // Meshes are rewritten only after every effect has moved; a finished effect is skipped.
    for (SEffectHandle& slot : slots)
    {
        if (slot.effect != nullptr)
            slot.effect->UpdateMesh(slot.effect->GetMesh()->GetData().Get());
    }
}

CParticleEffect* CParticleSystem::GetEffect(int key) const
{
    for (const SEffectHandle& slot : slots)
    {
        if (slot.effect != nullptr && slot.key == key)
            return slot.effect;
    }
    return nullptr;
}
