/*
 * Starts named effects, each a list of particle effects and sounds, and returns a handle for
 * controlling what keeps running. Definitions are looked up by name in a table that CEffectsLoader
 * fills. Followed particle effects and looping sounds are recorded in the handle, while the rest
 * are started and left to themselves.
 */
#include "core/particles/CEffects.h"

#include "core/base/CLog.h"
#include "core/particles/CParticleEffects.h"
#include "core/sound/CSounds.h"

CEffects::CEffects(const CStringId& quality, CSceneObject* defaultParent, CParticleEffects* particleEffects,
                   CSounds* sounds)
    : quality(quality)
    , defaultParent(defaultParent)
    , particleEffects(particleEffects)
    , sounds(sounds)
    , definitions(150, true)
    , reportedNames(16, true)
{
}

CEffectHandle CEffects::CreateEffect(const CStringId& name, const Math::CVector2f& position, int layerFlags,
                                     CSceneObject* parent, float depth, bool resetMaterial)
{
    // An unknown name returns this handle with nothing added to it, and no message is logged.
    CEffectHandle handle(sounds);
    const CEffectDefinition* definition = definitions.Get(name);
    if (definition == nullptr)
        return handle;
    if (parent == nullptr)
        parent = defaultParent;

    // The handle tracks eight of each; further followed effects and looping sounds are not
    // started at all, since nothing could stop them.
    bool overflow = false;
    if (particleEffects != nullptr)
    {
        for (const CEffectDefinition::SParticleEffectDefinition& entry : definition->particleEffects)
        {
            // An entry without a quality runs at each setting; one with a quality runs only when
            // it equals the setting given at construction.
            if (!entry.quality.IsNull() && entry.quality != quality)
                continue;
            // The limit is tested before the effect is created, and only for followed entries, so
            // later entries that need no tracking are still started.
            if (entry.follow && handle.GetFollowParticleEffects().GetSize() >= CEffectHandle::MAX_ENTRIES)
            {
                overflow = true;
                continue;
            }
            const CParticleEffectHandle started =
                particleEffects->CreateParticleEffect(entry.name, position, parent, depth, layerFlags, resetMaterial);
            if (entry.follow)
                handle.AddFollowParticleEffect(started);
        }
    }
    if (sounds != nullptr)
    {
        for (const CEffectDefinition::SSoundEffectDefinition& entry : definition->soundEffects)
        {
            if (entry.loop && handle.GetLoopingSounds().GetSize() >= CEffectHandle::MAX_ENTRIES)
            {
                overflow = true;
                continue;
            }
            // Looping entries pass 0 and the others 1, which plays them once.
            sounds->PlaySound(entry.name, entry.loop ? 0 : 1);
            if (entry.loop)
                handle.AddLoopingSound(entry.name);
        }
    }
    // The name is remembered so that an effect created over and over logs this warning once.
    if (overflow && !reportedNames.Exists(name))
    {
        reportedNames.Set(name, true);
        CLog::Warning("Effects: effect 0x%08X follows more than %d particle effects or looping sounds; the rest "
                      "are not started",
                      name.GetId(), CEffectHandle::MAX_ENTRIES);
    }
    return handle;
}
