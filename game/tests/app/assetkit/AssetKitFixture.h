/*
 * Gives the asset-kit tests a small world in memory: an atlas filled by AddPicture, sprite
 * templates that read it, core systems that carry those templates, and one object to load a tag
 * onto. Pictures have to be added before a loader asks for them by name. Vertex and Bounds then
 * read back the mesh that the loader left on the object.
 */
#pragma once
// Core systems whose sprite templates come from an in-memory atlas, no GL: pictures have
// the boxes given here and no texture.

#include "app/CoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/math/CAABB.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CAtlas.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CSpriteTemplateDefinition.h"
#include "coretest/XmlText.h"

#include <string>

class AssetKitFixture
{
public:
    // templates keeps to atlases and systems to templates by address, so the members have to stay
    // declared in that order.
    AssetKitFixture() : templates(nullptr, nullptr, &atlases), systems(MakeSystems(&templates))
    {
        atlas = new CAtlas(8);
        atlases.AddAtlas(atlas);
    }

    // A picture of the atlas with the box (0, 0, width, height).
    void AddPicture(const char* name, float width, float height, bool rotated = false)
    {
        const CAABB box(0, 0, width, height);
        // Rotation swaps the sides of the first box only: a 10 x 32 picture takes 32 x 10 in the
        // atlas but keeps its 10 x 32 box for drawing.
        atlas->AddSpriteTemplateDefinition(CStringId(name),
                                           CSpriteTemplateDefinition::Create(name, Math::CVector2i(256, 256),
                                                                             rotated ? CAABB(0, 0, height, width) : box,
                                                                             box, TEXTURE_FLIP_NONE, rotated));
    }

    // Vertex i of the object's mesh buffer (2 components).
    static Math::CVector2f Vertex(const CSceneObject& object, const CStringId& buffer, int i)
    {
        // Nothing is checked here, so the object needs a mesh that holds this buffer. Vertex 4 is
        // read from floats 8 and 9.
        const float* f = object.GetMesh()->GetData()->GetVertexBuffer(buffer)->GetFloats();
        return Math::CVector2f(f[2 * i], f[2 * i + 1]);
    }

    static CAABB Bounds(const CSceneObject& object)
    {
        // This is the box in the mesh's own coordinates, without the object's transformation; z is
        // dropped.
        const CAABB3D& box = object.GetMesh()->GetData()->GetBoundingBox();
        return CAABB(box.minX, box.minY, box.maxX, box.maxY);
    }

    CAtlases atlases;
    CAtlas* atlas;
    SpriteTemplates templates;
    CoreSystems systems;
    CSceneResources resources;
    CSceneObject object{nullptr, -1, 0};

private:
    // Static because the constructor's initializer list calls it before systems exists.
    static CoreSystems::SSystems MakeSystems(SpriteTemplates* templates)
    {
        CoreSystems::SSystems given;
        given.spriteTemplates = templates;
        return given;
    }
};
