#pragma once
// The registry of particle effect descriptions: file names, the descriptions read from them,
// and one material per description, shared between descriptions whose materials come out
// identical. Starts effects by name, reusing finished effect objects before making new ones.

#include "core/containers/CStringIdHashMap.h"
#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/particles/CParticleEffectHandle.h"
#include "core/particles/SParticleEffectData.h"
#include "core/strings/CString.h"

class CMaterial;
class CParticleEffect;
class CParticleSystem;
class CSceneObject;
class CTextureManager;
class IFileLocator;

class CParticleEffects
{
public:
    // All borrowed; locator may be null. Without a texture manager (tools and fuzzing without
    // GL) materials get an empty texture entry.
    CParticleEffects(CTextureManager* textureManager, CParticleSystem* system, IFileLocator* locator);
    // Deletes every effect object and material; the particle system must be gone first.
    ~CParticleEffects();
    CParticleEffects(const CParticleEffects&) = delete;
    CParticleEffects& operator=(const CParticleEffects&) = delete;

    // Records the file under name (replacing an earlier one) and loads it.
    void AddParticleEffect(const CStringId& name, const char* fileName);
    // Reads the file of name (".xml": the XML form, else the keyword form) over its current
    // description, then makes its material. A file that fails makes no material (logged): a
    // name that never had one then gives invalid handles.
    void LoadParticleEffect(const CStringId& name);
    // Forgets file names and descriptions; materials and effect objects stay.
    void Clear();

    // Starts the description under parent (not null) at position in the parent's space.
    // resetMaterial puts the shared material's light state back to a new material's first.
    CParticleEffectHandle CreateParticleEffect(const CStringId& name, const Math::CVector2f& position,
                                               CSceneObject* parent, float depth, int layerFlags, bool resetMaterial);

    // Effect objects that are neither free nor paused.
    int GetNumActiveParticleEffects() const;

    const SParticleEffectData* GetDescription(const CStringId& name) const { return descriptions.Get(name); }
    // Null for a name without a material.
    CMaterial* GetMaterial(const CStringId& name) const;
    const CVector<CParticleEffect*>& GetEffects() const { return effects; }
    int GetNumMaterials() const { return ownedMaterials.GetSize(); }

private:
    CTextureManager* textureManager;
    CParticleSystem* system;
    IFileLocator* locator;
    CVector<CParticleEffect*> effects;
    CStringIdHashMap<CString> fileNames;
    CStringIdHashMap<SParticleEffectData> descriptions;
    CStringIdHashMap<CMaterial*> materials;
    CVector<CMaterial*> ownedMaterials;
    // Names whose refused start has been reported, so a retry every frame logs nothing more.
    CStringIdHashMap<bool> reportedNames;
};
