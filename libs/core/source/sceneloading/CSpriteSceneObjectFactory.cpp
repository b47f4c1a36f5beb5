/*
 * Builds a scene object that shows a sprite. The mesh comes from CSpriteFactory and is handed to
 * the resources, then a new object with a material receives it, and the sprite's texture is added
 * to that material.
 */
#include "core/sceneloading/CSpriteSceneObjectFactory.h"

#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CSpriteFactory.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "core/sceneloading/CXmlObjectsParser.h"

CSceneObject* CSpriteSceneObjectFactory::CreateSprite(CSceneResources& resources, const CSpriteTemplate& sprite,
                                                      const Math::CVector2f& scale, const Math::CVector2f& pivot,
                                                      bool colours, bool normals)
{
    CMesh* mesh = resources.AddMesh(CSpriteFactory::CreateSprite(sprite, scale, pivot, colours, normals));
    CSceneObject* object = CSceneObjectUtil::CreateSceneObjectWithMaterial(resources);
    object->SetMesh(mesh);
    CMaterial* material = object->GetMaterial(0);
    // No empty entry is added: for a sprite without a texture the material keeps the textures it
    // was created with.
    if (sprite.GetTexture())
    {
        CMaterialTexture entry;
        entry.texture = sprite.GetTexture();
        entry.filters = CTextureFilters(CXmlObjectsParser::DEFAULT_TEXTURE_FILTERS);
        material->textures.PushBack(entry);
    }
    // Blending is switched on with or without a texture.
    CMaterialUtil::SetBlend(material, true);
    return object;
}
