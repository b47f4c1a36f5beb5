#pragma once
// The board's grid, drawn behind the pieces as one mesh of quarter-cell quads: light and dark
// cells in a checkerboard and a frame of edges and corners around every cell missing from the
// 8 x 8 grid. It also fixes the grid's offset and per-edge padding that every board view uses.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "robotlegs/View.h"

class CMeshData;
class CSceneResources;
class ICoreSystems;

namespace GenericSwitcher
{
class EmptySpaceViewFacet;
}

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

class BackgroundView : public Robotlegs::View
{
public:
    static constexpr float BACKGROUND_VIEW_Z = -100.0f;
    // One texture holds all five pieces; each is drawn as its top-left variant and turned.
    enum ESpriteGridTile
    {
        OUTER_CORNER = 0,
        INNER_CORNER = 1,
        GRID_LIGHT = 2,
        GRID_DARK = 3,
        EDGE = 4,
        NONE = 5,
    };
    static constexpr int GRID_PIECE_COUNT = 5;
    static const char* const GRID_PIECE_NAMES[GRID_PIECE_COUNT];
    static constexpr int MAX_QUADS = 400;
    static constexpr int BOARD_SIZE = 8;

    // One quarter of a cell: quadrant 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    struct SGridQuad
    {
        ESpriteGridTile piece;
        float rotation;
        int column;
        int row;
        int quadrant;
    };

    // The scene "BackgroundView" of the locator's asset manager (an empty object when there is
    // none), at (0, 0, BACKGROUND_VIEW_Z).
    BackgroundView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap);
    ~BackgroundView() override;

    // padding = width / 7; offset = (-(4 width + padding), -4 height).
    void SetTileSize(const Math::CVector2f& size);
    const Math::CVector2f& GetTileSize() const { return tileSize; }
    const Math::CVector2f& GetOffset() const { return offset; }
    float GetHorizontalPerEdgePadding() const { return padding; }

    void AddEmptySpaces(const CVector<SP<GenericSwitcher::EmptySpaceViewFacet>>& spaces);
    // On the 8 x 8 board and no empty space there.
    bool Exists(int column, int row) const;
    // The quads of the grid and its ring, in drawing order; not cut at MAX_QUADS.
    void CollectGridQuads(CVector<SGridQuad>& out) const;

    // Sprite templates, mesh and material from the core systems, then the mesh is built.
    void Create(ICoreSystems& coreSystems);
    void ScreenSizeChanged(const Math::CVector2i& size) override;

    // Null before Create.
    CMeshData* GetMeshData() const { return meshData; }
    int GetQuadCount() const { return quadCount; }

private:
    void Build();

    CSceneResources* resources;
    ICoreSystems* coreSystems;
    CVector<SP<GenericSwitcher::EmptySpaceViewFacet>> emptySpaces;
    Math::CVector2f tileSize;
    CSpriteTemplate pieces[GRID_PIECE_COUNT];
    CMeshData* meshData;
    Math::CVector2f offset;
    float padding;
    int quadCount;
};
