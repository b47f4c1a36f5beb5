/*
 * Draws the board's grid as one mesh of textured quads, each covering a quarter of a cell. Create
 * fetches the pictures, makes the mesh and material on its first call, and has Build fill the
 * buffers from the quads that CollectGridQuads picks. The choice of quads depends on the empty
 * spaces and their places on the tile size, so SetTileSize and AddEmptySpaces must come before
 * Create; neither of them rebuilds the mesh by itself.
 */
#include "switcher/view/BackgroundView.h"

#include "app/ICoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/base/CLog.h"
#include "core/gl/CShaders.h"
#include "core/layout/CLayoutsUtil.h"
#include "core/math/CAABB3D.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CVertexBuffer.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CQuadFactory.h"
#include "genericswitcher/model/facet/EmptySpaceViewFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/ViewSceneFactory.h"

#include <algorithm>
#include <cmath>

namespace
{
const CStringId SCENE_ID("BackgroundView");
const CStringId SHADER_NAME("TextureColorAlphaAdd");
// By quadrant: the rotation of a drawn cell's quarter and of a corner piece.
const float BASE_ROTATION[4] = {0.0f, 90.0f, 270.0f, 180.0f};
// By quadrant: an edge beside a missing cell, by which side neighbour exists.
const float EDGE_ROTATION_HORIZONTAL_NEIGHBOUR[4] = {270.0f, 90.0f, 270.0f, 90.0f};
const float EDGE_ROTATION_VERTICAL_NEIGHBOUR[4] = {0.0f, 0.0f, 180.0f, 180.0f};

// Without core systems the size is 0 by 0, so the view can still be constructed.
Math::CVector2i ScreenSize(Robotlegs::ServiceLocator& locator)
{
    ICoreSystems* coreSystems = locator.Resolve<ICoreSystems>();
    return coreSystems != nullptr ? coreSystems->GetScreenSize() : Math::CVector2i(0, 0);
}
} // namespace

// Create stores picture i in pieces[i] and Build reads pieces by the piece's enum value, so this
// order must match the values of the enum.
const char* const BackgroundView::GRID_PIECE_NAMES[GRID_PIECE_COUNT] = {
    "tex/gamegrid/topLeftCorner.png", "tex/gamegrid/topLeftInset.png", "tex/gamegrid/gridLight.png",
    "tex/gamegrid/gridDark.png", "tex/gamegrid/topEdge.png"};

BackgroundView::BackgroundView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap&)
    : Robotlegs::View(ViewSceneFactory::CreateOrEmpty(locator, SCENE_ID),
                      ViewSceneFactory::FindLayouts(locator, SCENE_ID), ScreenSize(locator))
    , resources(new CSceneResources())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , meshData(nullptr)
    , offset(0.0f, 0.0f)
    , padding(0.0f)
    , quadCount(0)
{
    GetPosition().translation = Math::CVector3f(0.0f, 0.0f, BACKGROUND_VIEW_Z);
}

BackgroundView::~BackgroundView()
{
    // The mesh and material go with the resources; the scene object must not point at them.
    CSceneObject* object = GetSceneObject();
    if (object != nullptr && meshData != nullptr)
        object->SetMesh(nullptr);
    delete resources;
}

// Centres eight tiles on the origin. With tiles of 70 the padding is 10 and the offset (-290,
// -280); the cells start one padding to the right of the offset, so they run from -280 to 280 on
// both axes. There is no padding on the vertical axis.
void BackgroundView::SetTileSize(const Math::CVector2f& size)
{
    tileSize = size;
    padding = size.x / 7.0f;
    offset = Math::CVector2f(-(4.0f * size.x + padding), -4.0f * size.y);
}

// Replaces the earlier list rather than adding to it. The drawn grid changes at the next Build.
void BackgroundView::AddEmptySpaces(const CVector<SP<GenericSwitcher::EmptySpaceViewFacet>>& spaces)
{
    emptySpaces = spaces;
}

// Tells whether a cell is to be drawn: inside the board and not listed as an empty space. Callers
// may pass coordinates outside the board; -1 turns into 4294967295 in the unsigned comparison, so
// it matches no ordinary space and fails the range check below.
bool BackgroundView::Exists(int column, int row) const
{
    for (const SP<GenericSwitcher::EmptySpaceViewFacet>& space : emptySpaces)
    {
        if (!space.IsNull() && space->GetTileCoordinates().GetColumn() == static_cast<unsigned int>(column) &&
            space->GetTileCoordinates().GetRow() == static_cast<unsigned int>(row))
            return false;
    }
    return column >= 0 && column < BOARD_SIZE && row >= 0 && row < BOARD_SIZE;
}

// Appends to the list without clearing it. An existing cell gives four quads; a missing one gives
// a quad just for those quarters that touch an existing neighbour, so a missing cell with none
// around it gives nothing.
void BackgroundView::CollectGridQuads(CVector<SGridQuad>& out) const
{
    // A ring one cell wider than the board, so that the frame of the board's own edge is drawn.
    for (int r = -1; r <= BOARD_SIZE; ++r)
    {
        for (int c = -1; c <= BOARD_SIZE; ++c)
        {
            const bool cell = Exists(c, r);
            const bool top = Exists(c, r - 1);
            const bool bottom = Exists(c, r + 1);
            const bool left = Exists(c - 1, r);
            const bool right = Exists(c + 1, r);
            const bool diagonal[4] = {Exists(c - 1, r - 1), Exists(c + 1, r - 1), Exists(c - 1, r + 1),
                                      Exists(c + 1, r + 1)};
            // Quadrants run 0 top left, 1 top right, 2 bottom left, 3 bottom right. Build relies
            // on the same numbering when it takes q % 2 as the half column and q / 2 as the half
            // row.
            for (int q = 0; q < 4; ++q)
            {
                ESpriteGridTile piece = NONE;
                float rotation = 0.0f;
                if (cell)
                {
                    // Neighbouring cells differ by one in c + r, which gives the chequered
                    // pattern: (0, 0) is light, (1, 0) dark.
                    piece = (c + r) % 2 == 0 ? GRID_LIGHT : GRID_DARK;
                    rotation = BASE_ROTATION[q];
                }
                else
                {
                    // A quarter looks at the two sides it touches and, last, at its diagonal. On a
                    // full board the missing cell (-1, 0) has a neighbour on its right alone, so
                    // quadrants 1 and 3 become edges turned by 90 degrees. The missing cell (-1,
                    // -1) touches (0, 0) by its corner alone, so quadrant 3 becomes an outer
                    // corner.
                    const bool vertical = q < 2 ? top : bottom;
                    const bool horizontal = q % 2 == 0 ? left : right;
                    if (vertical && horizontal)
                    {
                        piece = INNER_CORNER;
                        rotation = BASE_ROTATION[q];
                    }
                    else if (horizontal)
                    {
                        piece = EDGE;
                        rotation = EDGE_ROTATION_HORIZONTAL_NEIGHBOUR[q];
                    }
                    else if (vertical)
                    {
                        piece = EDGE;
                        rotation = EDGE_ROTATION_VERTICAL_NEIGHBOUR[q];
                    }
                    else if (diagonal[q])
                    {
                        piece = OUTER_CORNER;
                        rotation = BASE_ROTATION[q];
                    }
                }
                if (piece != NONE)
                    out.PushBack(SGridQuad{piece, rotation, c, r, q});
            }
        }
    }
}

// May be called again for a new game: the pictures are fetched and the quads rebuilt, while the
// mesh and material of the first call are kept. The pictures must be fetched first, since the
// material takes its texture from one of them.
void BackgroundView::Create(ICoreSystems& systems)
{
    coreSystems = &systems;
    SpriteTemplates* templates = systems.GetSpriteTemplates();
    for (int i = 0; i < GRID_PIECE_COUNT; ++i)
    {
        if (templates != nullptr)
            pieces[i] = templates->Create(GRID_PIECE_NAMES[i], nullptr, nullptr, TEXTURE_FLIP_NONE, false);
    }
    CSceneObject* object = GetSceneObject();
    if (meshData == nullptr)
    {
        // Room for four vertices and six indices per quad; Build drops what exceeds it. The
        // indices are unsigned shorts, so MAX_QUADS cannot pass 16384 without their wrapping
        // round.
        meshData = new CMeshData(4 * MAX_QUADS, 6 * MAX_QUADS, true, CMeshData::RENDER_MODE_TRIANGLES, false, false, 3);
        CMaterial* material = resources->AddMaterial(new CMaterial());
        CMaterialUtil::SetBlend(material, true);
        // The grid lies flat behind the pieces: no depth writes, and both faces are drawn
        // whatever way a quad was turned.
        material->depth.SetWriteEnabled(false);
        material->cull.SetEnabled(false);
        if (systems.GetShaders() != nullptr)
            material->program = systems.GetShaders()->GetShaderProgram(SHADER_NAME);
        // The material gets this one texture for the whole mesh, so the five grid pictures have to
        // lie in the same one.
        if (!pieces[OUTER_CORNER].GetTexture().IsNull())
        {
            CMaterialTexture texture;
            texture.texture = pieces[OUTER_CORNER].GetTexture();
            material->textures.PushBack(texture);
        }
        CMesh* mesh = resources->AddMesh(new CMesh(SP<CMeshData>(meshData), false, false));
        if (object != nullptr)
        {
            object->AddMaterial(material);
            object->SetMesh(mesh);
        }
    }
    // Outside the condition above, so that a second Create picks up the new empty spaces.
    Build();
    if (object != nullptr)
        CLayoutsUtil::ApplyDefaultLayouts(layouts, object,
                                          Math::CVector2f(static_cast<float>(systems.GetScreenSize().x),
                                                          static_cast<float>(systems.GetScreenSize().y)));
}

void BackgroundView::ScreenSizeChanged(const Math::CVector2i& size)
{
    if (GetSceneObject() != nullptr)
        CLayoutsUtil::ApplyDefaultLayouts(layouts, GetSceneObject(),
                                          Math::CVector2f(static_cast<float>(size.x), static_cast<float>(size.y)));
}

void BackgroundView::Build()
{
    if (meshData == nullptr)
        return;
    CVector<SGridQuad> quads;
    CollectGridQuads(quads);
    if (quads.GetSize() > MAX_QUADS)
        CLog::Warning("BackgroundView: the grid needs %d quads; only %d are drawn", quads.GetSize(), MAX_QUADS);
    // Quads beyond the limit are left out from the end of the list, that is from the lowest rows.
    quadCount = std::min(quads.GetSize(), MAX_QUADS);

    float* positions = meshData->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    float* uvs = meshData->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats();
    unsigned short* indices = meshData->GetIndices();
    const Math::CVector2f half(tileSize.x * 0.5f, tileSize.y * 0.5f);
    // Quad m owns vertices 4m to 4m + 3. For m = 2 the texture coordinates start at float 16, the
    // positions at float 24 and the indices at entry 12.
    for (int m = 0; m < quadCount; ++m)
    {
        const SGridQuad& quad = quads[m];
        const SSpriteTemplateData& data = pieces[quad.piece].GetData();
        if (data.rotated)
            CQuadFactory::SetTextureCoordsRotated(uvs + 8 * m, data.s0, data.t0, data.s1, data.t1);
        else
            CQuadFactory::SetTextureCoords(uvs + 8 * m, data.s0, data.t0, data.s1, data.t1);
        CQuadFactory::SetIndices(indices + 6 * m, 4 * m);

        // Places are counted in half tiles. With tiles of 70, column 2, row 1 and quadrant 3 give
        // x0 = -280 + 35 * 5 = -105 and y0 = -280 + 35 * 3 = -175.
        const float x0 = offset.x + padding + half.x * static_cast<float>(2 * quad.column + quad.quadrant % 2);
        const float y0 = offset.y + half.y * static_cast<float>(2 * quad.row + quad.quadrant / 2);
        // A trimmed picture covers only its part of the quarter.
        const float untrimmedWidth = data.untrimmed.maxX - data.untrimmed.minX;
        const float untrimmedHeight = data.untrimmed.maxY - data.untrimmed.minY;
        // A picture 40 wide trimmed to 30 covers 0.75 of the quarter, 26.25 of 35. An untrimmed
        // size of zero counts as untrimmed and avoids the division.
        const float widthRatio = untrimmedWidth != 0.0f ? (data.box.maxX - data.box.minX) / untrimmedWidth : 1.0f;
        const float heightRatio = untrimmedHeight != 0.0f ? (data.box.maxY - data.box.minY) / untrimmedHeight : 1.0f;
        const float x1 = x0 + half.x * widthRatio;
        const float y1 = y0 + half.y * heightRatio;
        // The centre of the whole quarter, not of the trimmed quad: a half turn then carries a
        // picture that filled the left part over to the right part.
        const float cx = x0 + half.x * 0.5f;
        const float cy = y0 + half.y * 0.5f;
        const float corners[4][2] = {{x0, y0}, {x0, y1}, {x1, y0}, {x1, y1}};
        const float radians = quad.rotation * 3.14159265358979f / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        float* out = positions + 12 * m;
        for (int v = 0; v < 4; ++v)
        {
            float x = corners[v][0];
            float y = corners[v][1];
            if (quad.rotation != 0.0f)
            {
                const float dx = x - cx;
                const float dy = y - cy;
                // At 90 degrees the corner (-17.5, -17.5) from the centre goes to (17.5, -17.5),
                // which is how a top left picture serves the top right quadrant.
                x = cx + dx * cosine - dy * sine;
                y = cy + dx * sine + dy * cosine;
            }
            out[3 * v] = x;
            out[3 * v + 1] = y;
            out[3 * v + 2] = 0.0f;
        }
    }
    // Whatever an earlier, longer grid left in the buffers lies beyond these counts and is not
    // drawn.
    meshData->SetIndexCount(std::min(6 * quadCount, meshData->GetIndexCapacity()));
    meshData->SetVertexCount(std::min(4 * quadCount, meshData->GetVertexCapacity()));
    meshData->SetBoundingBox(
        CAABB3D(Math::CVector3f(offset.x, offset.y, 0.0f),
                Math::CVector3f(offset.x + 8.0f * tileSize.x + 2.0f * padding, offset.y + 8.0f * tileSize.y, 0.0f)));
}
