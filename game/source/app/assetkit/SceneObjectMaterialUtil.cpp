/*
 * Gives loaders a first material to work on and sets the texture in its first slot.
 */
#include "app/assetkit/SceneObjectMaterialUtil.h"

#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CXmlObjectsParser.h"
#include "core/texture/CTexture.h"

CMaterial* SceneObjectMaterialUtil::EnsureMaterial(CSceneResources& resources, CSceneObject& object)
{
    // Only a new material gets blending switched on; one already on the object is returned as it
    // is.
    if (object.GetNumMaterials() == 0)
    {
        CMaterial* material = resources.AddMaterial(new CMaterial());
        CMaterialUtil::SetBlend(material, true);
        object.AddMaterial(material);
    }
    return object.GetMaterial(0);
}

void SceneObjectMaterialUtil::SetFirstTexture(CMaterial& material, const SP<CTexture>& texture)
{
    // An empty texture leaves the material as it was.
    if (!texture)
        return;
    // Only the texture is replaced, so the slot keeps its filters; a new slot gets the default
    // ones.
    if (material.textures.GetSize() > 0)
    {
        material.textures[0].texture = texture;
        return;
    }
    CMaterialTexture entry;
    entry.texture = texture;
    entry.filters = CTextureFilters(CXmlObjectsParser::DEFAULT_TEXTURE_FILTERS);
    material.textures.PushBack(entry);
}
