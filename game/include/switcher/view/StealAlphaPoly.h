#pragma once
// The translucent mark a steal creature leaves on the board: one quad under the stolen piece's
// tile, drawn with the "Overdraw" shader in the board-objects layer. There is only ever one;
// a second steal moves it.

#include "core/base/SP.h"
#include "core/math/CVector2f.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "robotlegs/View.h"

class CMaterial;
class CMesh;
class CSceneResources;
class ICoreSystems;

namespace Robotlegs
{
class ServiceLocator;
}

class StealAlphaPoly : public Robotlegs::View
{
public:
    // The scene "nullobject" of the locator's asset manager, or an empty object.
    explicit StealAlphaPoly(Robotlegs::ServiceLocator& locator);
    ~StealAlphaPoly() override;

    // Scales the inset and the tile size already stored.
    void SetScaleFactor(float factor);
    void SetTileSize(const Math::CVector2f& size);
    void SetBoardOffset(const Math::CVector2f& boardOffset) { offset = boardOffset; }
    void SetShouldDraw(bool draw);
    // The quad of a cell, stretched 10 scale units upward and 30 downward.
    void GetQuadForCell(int row, int column, Math::CVector2f& min, Math::CVector2f& max) const;
    // Covers the cell below the tile.
    void SetPosition(const GenericSwitcher::TileCoordinates& tile);

    const GenericSwitcher::TileCoordinates& GetTile() const { return tile; }
    CMesh* GetMesh() const { return mesh; }
    static constexpr float QUAD_Z = -10.0f;

private:
    float xInset;
    float scaleFactor;
    Math::CVector2f tileSize;
    Math::CVector2f offset;
    GenericSwitcher::TileCoordinates tile;
    CSceneResources* resources;
    CMaterial* material;
    CMesh* mesh;
    ICoreSystems* coreSystems;
};
