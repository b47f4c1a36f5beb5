#pragma once
// Scene building blocks for tests: quads as sprites make them, and a renderer that records
// what it is asked to draw instead of drawing.

#include "core/math/CMatrix4f.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/render/CClearData.h"
#include "core/render/CLight.h"
#include "core/render/CMaterial.h"
#include "core/render/CRenderData.h"
#include "core/render/CRenderStats.h"
#include "core/render/IRenderer.h"

#include <vector>

// Two triangles over (x0, y0)-(x1, y1) at height z, with texture coordinates unless told
// otherwise (and white vertex colours when asked), as the sprite factory lays them out.
inline SP<CMeshData> MakeQuadData(float x0, float y0, float x1, float y1, float z = 0.0f, bool colours = false,
                                  bool uvs = true)
{
    SP<CMeshData> data(new CMeshData(4, 6, uvs, CMeshData::RENDER_MODE_TRIANGLES, colours, false, 3));
    const float positions[12] = {x0, y0, z, x1, y0, z, x0, y1, z, x1, y1, z};
    const float corners[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    const unsigned short indices[6] = {0, 1, 2, 2, 1, 3};
    float* p = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    for (int i = 0; i < 12; ++i)
        p[i] = positions[i];
    if (CVertexBuffer* texture = data->GetVertexBuffer(CMeshData::mUvsBufferName))
    {
        for (int i = 0; i < 8; ++i)
            texture->GetFloats()[i] = corners[i];
    }
    for (int i = 0; i < 6; ++i)
        data->GetIndices()[i] = indices[i];
    data->UpdateBoundingBox();
    return data;
}

class RecordingRenderer : public IRenderer<CMesh>
{
public:
    struct SDraw
    {
        CMesh* mesh;
        CMaterial* material;
        // Which matrix the caller passed, to tell objects apart; compared, never read: it may
        // point to a local of the queue's pass that is gone once the pass returns.
        const Math::CMatrix4f* worldSource;
        // Copies of what the matrices held at the draw.
        Math::CMatrix4f world;
        Math::CMatrix4f view;
        std::vector<CLight*> lights;
        int vertexCount;
        int indexCount;
        std::vector<unsigned short> indices;
    };

    void Render(CMesh* mesh, CMaterial& material, const CRenderData& data, CRenderStats* stats) override
    {
        SDraw draw;
        draw.mesh = mesh;
        draw.material = &material;
        draw.worldSource = data.world;
        draw.world = *data.world;
        draw.view = *data.view;
        for (CLight* light : data.lights)
            draw.lights.push_back(light);
        draw.vertexCount = mesh->GetData()->GetVertexCount();
        draw.indexCount = mesh->GetData()->GetIndexCount();
        if (mesh->GetData()->GetIndices() != nullptr)
            draw.indices.assign(mesh->GetData()->GetIndices(), mesh->GetData()->GetIndices() + draw.indexCount);
        draws.push_back(draw);
        if (stats != nullptr)
            ++stats->drawCalls;
    }
    void Clear(const CClearData& data) override { clears.push_back(data); }
    void InvalidateCache() override {}

    std::vector<SDraw> draws;
    std::vector<CClearData> clears;
};
