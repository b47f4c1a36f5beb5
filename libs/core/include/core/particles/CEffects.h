#pragma once
// The registry of named effects: each names particle effects (some only for one quality, some
// followed) and sounds (some looping), and CreateEffect starts them all at one place in the
// scene, returning a handle to what it started.

#include "core/containers/CStringIdHashMap.h"
#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/particles/CEffectHandle.h"
#include "core/strings/CStringId.h"

class CParticleEffects;
class CSceneObject;
class CSounds;

class CEffects
{
public:
    class CEffectDefinition
    {
    public:
        struct SParticleEffectDefinition
        {
            CStringId name;
            // 0: every quality.
            CStringId quality;
            // Tracked by the effect's handle.
            bool follow = false;
        };

        struct SSoundEffectDefinition
        {
            CStringId name;
            // Repeats until stopped, tracked by the handle.
            bool loop = false;
        };

        CEffectDefinition() : particleEffects(8), soundEffects(8) {}

        CVector<SParticleEffectDefinition> particleEffects;
        CVector<SSoundEffectDefinition> soundEffects;
    };

    // All borrowed. quality is compared with each particle entry's; defaultParent takes the
    // effects of callers that give no parent. sounds must be set for effects with sounds.
    CEffects(const CStringId& quality, CSceneObject* defaultParent, CParticleEffects* particleEffects, CSounds* sounds);

    // Starts every part of the named effect; an unknown name gives an empty handle. position,
    // layerFlags (-1: the parent's), depth and resetMaterial go to every particle effect.
    CEffectHandle CreateEffect(const CStringId& name, const Math::CVector2f& position, int layerFlags,
                               CSceneObject* parent, float depth, bool resetMaterial);

    CStringIdHashMap<CEffectDefinition>& GetDefinitions() { return definitions; }
    const CEffectDefinition* GetDefinition(const CStringId& name) const { return definitions.Get(name); }
    const CStringId& GetQuality() const { return quality; }
    void SetQuality(const CStringId& newQuality) { quality = newQuality; }

private:
    CStringId quality;
    CSceneObject* defaultParent;
    CParticleEffects* particleEffects;
    CSounds* sounds;
    CStringIdHashMap<CEffectDefinition> definitions;
    // Effects whose extra followed entries or looping sounds were reported, so each is once.
    CStringIdHashMap<bool> reportedNames;
};
