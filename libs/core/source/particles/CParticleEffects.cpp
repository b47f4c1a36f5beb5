/*
 * Keeps particle effects by name. Registering a name loads its description and builds a material;
 * creating an effect combines the two in a pooled effect object and hands that to the particle
 * system. Materials are owned by a separate list, because several names can share one, and the
 * name map only points into it. Effect objects are reused once free and deleted only with this
 * object. A name can be started only after a load of it has succeeded.
 */
#include "core/particles/CParticleEffects.h"

#include "core/base/CLog.h"
#include "core/io/IFileLocator.h"
#include "core/particles/CParticleEffect.h"
#include "core/particles/CParticleEffectLoader.h"
#include "core/particles/CParticleEffectXMLLoader.h"
#include "core/particles/CParticleSystem.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/strings/StringUtil.h"
#include "core/strings/qvString.h"
#include "core/texture/CTextureManager.h"

namespace
{
// GL_LINEAR minification and magnification, clamped to the edge in s and t.
const unsigned char PARTICLE_TEXTURE_FILTERS = 0x39;
} // namespace

// The three pointers are borrowed and never deleted here. Each may be null and is checked where it
// is used.
CParticleEffects::CParticleEffects(CTextureManager* textureManager, CParticleSystem* system, IFileLocator* locator)
    : textureManager(textureManager)
    , system(system)
    , locator(locator)
    , effects(128)
    , fileNames(200, true)
    , descriptions(200, true)
    , materials(200, true)
    , ownedMaterials()
    , reportedNames(16, true)
{
}

// Effects go before the materials they were given. Materials are deleted through the owning list,
// since the name map can hold the same pointer twice. The particle system keeps plain pointers to
// these effects and calls Kill on them when it is cleared, so its slots must be empty by now.
CParticleEffects::~CParticleEffects()
{
    descriptions.Clear();
    for (CParticleEffect* effect : effects)
        delete effect;
    effects.Clear();
    for (CMaterial* material : ownedMaterials)
        delete material;
    ownedMaterials.Clear();
}

// A name used again gets the new path and is reloaded at once. The caller is not told of a failed
// load.
void CParticleEffects::AddParticleEffect(const CStringId& name, const char* fileName)
{
    fileNames.Set(name, CString(fileName != nullptr ? fileName : ""));
    LoadParticleEffect(name);
}

// Also serves as a reload from the stored path. A failed load returns before the material step, so
// a name loaded earlier keeps its old material and a new one has a description but no material.
void CParticleEffects::LoadParticleEffect(const CStringId& name)
{
    // Copied: loading may add map entries and move the stored text.
    const CString fileName = fileNames[name];
    const char* path = fileName.IsNull() ? "" : fileName.Get();
    // Only the text from the last dot counts: "smoke.v2.xml" gives ".xml". A path without a dot
    // goes to CParticleEffectLoader.
    const int dot = StringUtil::FindLast(path, ".");
    const bool xml = dot >= 0 && qvStrCmp(path + dot, ".xml") == 0;

    // A new description starts from the defaults; a reload writes over what it holds.
    SParticleEffectData& description = descriptions[name];
    const bool loaded =
        xml ? CParticleEffectXMLLoader::Load(path, description) : CParticleEffectLoader::Load(path, description);
    if (!loaded)
        return;

    CMaterial* material = new CMaterial();
    CMaterialUtil::SetBlend(material, true);
    // The source times its alpha is added to what is already drawn, so overlapping particles
    // brighten.
    if (description.blendMode == SParticleEffectData::BLEND_MODE_ADD)
        material->blend.SetFactors(CBlendState::FACTOR_SRC_ALPHA, CBlendState::FACTOR_ONE);
    const char* textureName = description.texture.IsNull() ? "" : description.texture.Get();
    char located[IFileLocator::PATH_BUFFER_SIZE];
    if (locator != nullptr)
    {
        // A locator that finds nothing writes the name unchanged.
        located[0] = '\0';
        locator->Locate(textureName, located);
        // Guarantees a terminator inside the buffer even if the located path filled it.
        located[IFileLocator::PATH_BUFFER_SIZE - 1] = '\0';
        textureName = located;
    }
    CMaterialTexture entry;
    if (textureManager != nullptr)
        entry.texture = textureManager->LoadTexture(textureName);
    entry.filters = CTextureFilters(PARTICLE_TEXTURE_FILTERS);
    material->textures.PushBack(entry);

    // Identical materials are shared, so a change to one (a light reset) reaches every user.
    CMaterial* shared = nullptr;
    for (CMaterial* owned : ownedMaterials)
    {
        if (owned->IsIdentical(*material))
        {
            shared = owned;
            break;
        }
    }
    if (shared != nullptr)
    {
        delete material;
        material = shared;
    }
    else
    {
        // Materials replaced by a reload stay in this list until destruction, so effects still
        // holding the old pointer keep a live object.
        ownedMaterials.PushBack(material);
    }
    materials.Set(name, material);
}

// Materials and effect objects stay, as running effects may still use them. Until a name is loaded
// again, CreateParticleEffect returns an empty handle for it.
void CParticleEffects::Clear()
{
    fileNames.Clear();
    descriptions.Clear();
}

// Null when no load of the name has succeeded. Ownership stays with this object.
CMaterial* CParticleEffects::GetMaterial(const CStringId& name) const
{
    CMaterial* const* material = materials.Get(name);
    return material != nullptr ? *material : nullptr;
}

// An unknown name fails silently; the other failures are logged once per name. Both return a
// handle with key -1 and no system.
CParticleEffectHandle CParticleEffects::CreateParticleEffect(const CStringId& name, const Math::CVector2f& position,
                                                             CSceneObject* parent, float depth, int layerFlags,
                                                             bool resetMaterial)
{
    const SParticleEffectData* description = descriptions.Get(name);
    if (description == nullptr)
        return CParticleEffectHandle(-1, nullptr);
    CMaterial* material = GetMaterial(name);
    if (material == nullptr || parent == nullptr || system == nullptr)
    {
        // A description whose file failed to load has nothing to be drawn with.
        if (!reportedNames.Exists(name))
        {
            // One entry covers both reasons, so a later failure of the same name for the other
            // reason is not logged.
            reportedNames.Set(name, true);
            CLog::Warning("Particles: effect 0x%08X cannot start: %s", name.GetId(),
                          material == nullptr ? "its description did not load" : "no parent or particle system");
        }
        return CParticleEffectHandle(-1, nullptr);
    }

    if (resetMaterial)
        material->lightState = CMaterial().lightState;
    // Additive effects sit one unit in front, over the alpha-blended ones around them.
    if (description->blendMode == SParticleEffectData::BLEND_MODE_ADD)
        depth += 1.0f;

    CParticleEffect* effect = nullptr;
    for (CParticleEffect* candidate : effects)
    {
        if (candidate->IsFree())
        {
            effect = candidate;
            break;
        }
    }
    if (effect != nullptr)
    {
        effect->Set(parent, layerFlags, material, position, *description, depth);
    }
    else
    {
        effect = new CParticleEffect(parent, layerFlags, material, position, *description, depth,
                                     CParticleEffect::DEFAULT_CAPACITY);
        effect->GetSceneObject()->SetName(name);
        effects.PushBack(effect);
    }
    // With all slots taken, AddEffect stops and kills the effect and returns -1. The object
    // remains in the pool either way.
    return CParticleEffectHandle(system->AddEffect(effect), system);
}

int CParticleEffects::GetNumActiveParticleEffects() const
{
    int count = 0;
    for (const CParticleEffect* effect : effects)
    {
        if (!effect->IsFree() && !effect->IsPaused())
            ++count;
    }
    return count;
}
