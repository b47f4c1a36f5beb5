/*
 * Marks one cell of the tile grid with a half-transparent, tinted quad. SetPosition does the work:
 * it turns the tile into a rectangle through GetQuadForCell, builds or refills a single mesh and
 * sets the material up for blending. The size and scale setters change just the numbers
 * GetQuadForCell reads, so they show at the next SetPosition. Material and mesh come from
 * resources, which this class deletes itself.
 */
#include "switcher/view/StealAlphaPoly.h"

#include "app/ICoreSystems.h"
#include "core/gl/CShaders.h"
#include "core/math/CColorf.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CQuadFactory.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/ViewSceneFactory.h"

namespace
{
SP<ManagedSceneObject> CreateNullObject(Robotlegs::ServiceLocator& locator)
{
    return ViewSceneFactory::CreateOrEmpty(locator, CStringId("nullobject"));
}
} // namespace

StealAlphaPoly::StealAlphaPoly(Robotlegs::ServiceLocator& locator)
    : Robotlegs::View(CreateNullObject(locator), nullptr, Math::CVector2i(0, 0))
    , xInset(0.0f)
    , scaleFactor(1.0f)
    , tileSize(70.0f, 70.0f)
    , offset(0.0f, 0.0f)
    , resources(new CSceneResources())
    , material(nullptr)
    , mesh(nullptr)
    , coreSystems(locator.Resolve<ICoreSystems>())
{
    material = resources->AddMaterial(new CMaterial());
    if (GetSceneObject() != nullptr)
        GetSceneObject()->AddMaterial(material);
}

StealAlphaPoly::~StealAlphaPoly()
{
    // The mesh comes from resources, so the scene object lets go of it before resources is
    // deleted.
    if (GetSceneObject() != nullptr)
        GetSceneObject()->SetMesh(nullptr);
    delete resources;
}

// Scales the current tile size in place, so SetTileSize has to come first: 70 by 70 with factor
// 0.5 becomes 35 by 35, while a size set afterwards is taken as it is.
void StealAlphaPoly::SetScaleFactor(float factor)
{
    scaleFactor = factor;
    xInset *= factor;
    tileSize = Math::CVector2f(tileSize.x * factor, tileSize.y * factor);
}

void StealAlphaPoly::SetTileSize(const Math::CVector2f& size)
{
    tileSize = size;
    xInset = 0.0f;
}

void StealAlphaPoly::SetShouldDraw(bool draw)
{
    if (GetSceneObject() != nullptr)
        GetSceneObject()->SetVisibility(draw ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
}

// The quad is as wide as the tile but reaches 10 units before it and 30 past it in y, both times
// scaleFactor. With tiles of 70, no offset and scale 1, row 3 and column 3 give x 210 to 280 and y
// 200 to 310.
void StealAlphaPoly::GetQuadForCell(int row, int column, Math::CVector2f& min, Math::CVector2f& max) const
{
    min = Math::CVector2f(offset.x + xInset + static_cast<float>(column) * tileSize.x,
                          offset.y + static_cast<float>(row) * tileSize.y - 10.0f * scaleFactor);
    max = Math::CVector2f(offset.x + xInset + static_cast<float>(column + 1) * tileSize.x,
                          offset.y + static_cast<float>(row + 1) * tileSize.y + 30.0f * scaleFactor);
}

void StealAlphaPoly::SetPosition(const GenericSwitcher::TileCoordinates& position)
{
    tile = position;
    Math::CVector2f min;
    Math::CVector2f max;
    GetQuadForCell(static_cast<int>(tile.GetRow()) + 1, static_cast<int>(tile.GetColumn()), min, max);
    CMeshData* data = CQuadFactory::CreateQuad(min.x, min.y, max.x, max.y, QUAD_Z, false, true, true);
    // One mesh serves the whole life of the view; later calls swap its data, so resources does not
    // gain a mesh with each move.
    if (mesh == nullptr)
        mesh = resources->AddMesh(new CMesh(SP<CMeshData>(data), false, false));
    else
        mesh->SetData(SP<CMeshData>(data));
    if (GetSceneObject() != nullptr)
        GetSceneObject()->SetMesh(mesh);
    if (coreSystems != nullptr && coreSystems->GetShaders() != nullptr)
        material->program = coreSystems->GetShaders()->GetShaderProgram(CStringId("Overdraw"));
    material->color = CColorf(1.0f, 0.5f, 0.5f, 0.5f);
    CMaterialUtil::SetBlend(material, true);
    // Drawn over the grid whatever the depth there; it marks, it does not hide.
    material->depth.SetWriteEnabled(false);
    material->depth.SetTestEnabled(false);
}
