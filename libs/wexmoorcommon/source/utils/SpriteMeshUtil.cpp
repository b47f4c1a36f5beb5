/*
 * Puts a sprite's mesh and texture on a scene object. One path builds a new mesh and, if needed, a
 * material, both registered with the scene resources; the others refit what the object already has
 * and skip what is missing. Texture and blending affect the object's first material.
 */
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CSpriteFactory.h"
#include "core/sceneloading/CSpriteTemplate.h"

namespace
{
// The first texture entry of material shows texture; a material without entries gets one.
void SetFirstTexture(CMaterial& material, const SP<CTexture>& texture)
{
    if (material.textures.GetSize() == 0)
        material.textures.PushBack(CMaterialTexture());
    material.textures[0].texture = texture;
}
} // namespace

// The mesh is replaced even when the sprite has no texture; in that case the materials stay
// untouched.
void SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(CSceneObject& object, const CSpriteTemplate& sprite,
                                                                    CSceneResources& resources,
                                                                    const Math::CVector2f& scale,
                                                                    const Math::CVector2f& pivot, bool flag,
                                                                    Blend blend)
{
    object.SetMesh(resources.AddMesh(CSpriteFactory::CreateSprite(sprite, scale, pivot, flag, false)));
    if (sprite.GetTexture().IsNull())
        return;
    CMaterial* material = nullptr;
    // An existing first material is reused, so its other settings survive and repeated calls do
    // not pile up materials.
    if (object.GetNumMaterials() == 0)
    {
        material = resources.AddMaterial(new CMaterial());
        object.AddMaterial(material);
    }
    else
    {
        material = object.GetMaterial(0);
    }
    SetFirstTexture(*material, sprite.GetTexture());
    CMaterialUtil::SetBlend(material, true);
    // Comes after SetBlend, so that the caller's choice decides whether blending ends up enabled.
    material->blend.SetEnabled(blend == BLEND_ON);
}

void SpriteMeshUtil::SetSpriteMeshAndMaterialOnSceneObject(CSceneObject& object, const CSpriteTemplate& sprite,
                                                           const Math::CVector2f& scale, const Math::CVector2f& pivot,
                                                           Blend blend)
{
    // An object without a mesh does not get one here, but its material is still updated.
    if (object.GetMesh() != nullptr)
        CSpriteFactory::SetSprite(object.GetMesh(), sprite, scale, pivot);
    SetSpriteMaterialOnSceneObject(object, sprite, blend);
}

void SpriteMeshUtil::SetSpriteMeshAndMaterialOnSceneObject(CSceneObject& object, const CSpriteTemplate& sprite,
                                                           Blend blend)
{
    if (object.GetMesh() != nullptr)
        CSpriteFactory::SetSprite(object.GetMesh(), sprite);
    SetSpriteMaterialOnSceneObject(object, sprite, blend);
}

void SpriteMeshUtil::SetSpriteMaterialOnSceneObject(CSceneObject& object, const CSpriteTemplate& sprite, Blend blend)
{
    // Without a texture or a material nothing changes, not even the blending.
    if (sprite.GetTexture().IsNull() || object.GetNumMaterials() == 0)
        return;
    CMaterial* material = object.GetMaterial(0);
    SetFirstTexture(*material, sprite.GetTexture());
    material->blend.SetEnabled(blend == BLEND_ON);
}
