#pragma once
// The pictures of the bonus badge that board pieces carry: one sprite template per bonus
// quantity 0 to 9, and the badge's mesh and material.

#include "core/sceneloading/CSpriteTemplate.h"

class CSceneObject;
class CSceneResources;
class ICoreSystems;

class BonusAccumulatorSpriteFactory
{
public:
    static constexpr int TEMPLATE_COUNT = 10;

    // Both may be null (no screen): the templates are then empty.
    BonusAccumulatorSpriteFactory(ICoreSystems* coreSystems, CSceneResources& resources);

    // The picture for the quantity; quantities above 9 show 9.
    const CSpriteTemplate& GetTemplate(unsigned int quantity) const;
    // A sprite mesh of template 0 around its centre, owned by the resources.
    void AddMeshToScene(CSceneObject& object);
    // A blended material with template 0's texture, owned by the resources.
    void AddMaterialAndInitialTextureToScene(CSceneObject& object);

private:
    ICoreSystems* coreSystems;
    CSceneResources& resources;
    CSpriteTemplate templates[TEMPLATE_COUNT];
};
