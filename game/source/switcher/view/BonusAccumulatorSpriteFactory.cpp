/*
 * Loads a numbered run of sprite templates at construction and looks them up by quantity. It also
 * fits a scene object with the mesh and blended material that show them. Mesh and first texture
 * both come from template 0, so a later change of quantity starts from that picture's size and
 * pivot.
 */
#include "switcher/view/BonusAccumulatorSpriteFactory.h"

#include "app/ICoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/math/CVector2f.h"
#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CSpriteFactory.h"

#include <cstdio>

BonusAccumulatorSpriteFactory::BonusAccumulatorSpriteFactory(ICoreSystems* coreSystems, CSceneResources& resources)
    : coreSystems(coreSystems), resources(resources)
{
    SpriteTemplates* sprites = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;
    // Without a template loader the array keeps its default entries, and GetTemplate still returns
    // a reference into it.
    if (sprites == nullptr)
        return;
    for (int i = 0; i < TEMPLATE_COUNT; ++i)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "tex/icons_ingame_plus_0%i.png", i);
        templates[i] = sprites->Create(name, nullptr, nullptr, TEXTURE_FLIP_NONE, false);
    }
}

const CSpriteTemplate& BonusAccumulatorSpriteFactory::GetTemplate(unsigned int quantity) const
{
    // Quantities past the end share the last template, so the index stays inside the array.
    return templates[quantity < TEMPLATE_COUNT ? quantity : TEMPLATE_COUNT - 1];
}

void BonusAccumulatorSpriteFactory::AddMeshToScene(CSceneObject& object)
{
    const CAABB& box = templates[0].GetData().box;
    // The pivot is the middle of the box: edges at 10 and 30 give 20.
    const Math::CVector2f pivot((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f);
    object.SetMesh(resources.AddMesh(
        CSpriteFactory::CreateSprite(templates[0], Math::CVector2f(1.0f, 1.0f), pivot, false, false)));
}

void BonusAccumulatorSpriteFactory::AddMaterialAndInitialTextureToScene(CSceneObject& object)
{
    CMaterial* material = resources.AddMaterial(new CMaterial());
    CMaterialUtil::SetBlend(material, true);
    CMaterialTexture texture;
    texture.texture = templates[0].GetTexture();
    material->textures.PushBack(texture);
    object.AddMaterial(material);
}
