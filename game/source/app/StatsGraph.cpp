#include "app/StatsGraph.h"

#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/scene/CSceneResources.h"

#include <algorithm>

namespace
{
const int VERTEX_COUNT = 4 * StatsGraph::QUAD_COUNT;
const int INDEX_COUNT = 6 * StatsGraph::QUAD_COUNT;

void SetQuad(float* positions, int quad, float left, float top, float right, float bottom)
{
    float* p = positions + quad * 4 * 3;
    const float corners[12] = {left, top, 0.0f, right, top, 0.0f, right, bottom, 0.0f, left, bottom, 0.0f};
    std::copy(corners, corners + 12, p);
}
} // namespace

StatsGraph::StatsGraph(CSceneObject* parent, CFonts*, const CStringId&, CDefaultShaderProgram* program)
    : resources(new CSceneResources()), sceneObject(nullptr)
{
    sceneObject = CSceneObjectUtil::CreateSceneObjectWithMaterial(*resources);
    CMaterial* material = sceneObject->GetMaterial(0);
    material->program = program;
    CMaterialUtil::SetBlend(material, true);

    CMeshData* data =
        new CMeshData(VERTEX_COUNT, INDEX_COUNT, false, CMeshData::RENDER_MODE_TRIANGLES, false, false, 3);
    unsigned short* indices = data->GetIndices();
    for (int quad = 0; quad < QUAD_COUNT; ++quad)
    {
        const unsigned short first = static_cast<unsigned short>(4 * quad);
        const unsigned short corners[6] = {
            first, static_cast<unsigned short>(first + 1), static_cast<unsigned short>(first + 2),
            first, static_cast<unsigned short>(first + 2), static_cast<unsigned short>(first + 3)};
        std::copy(corners, corners + 6, indices + 6 * quad);
    }
    sceneObject->SetMesh(resources->AddMesh(new CMesh(SP<CMeshData>(data), false, false)));
    if (parent != nullptr)
        parent->AddSceneObject(sceneObject, -1);
}

StatsGraph::~StatsGraph()
{
    if (sceneObject != nullptr)
        sceneObject->RemoveFromParent();
    delete resources;
}

void StatsGraph::Update(float fps)
{
    history.PushBack(std::clamp(fps, 0.0f, MAX_FPS));

    CMeshData* data = sceneObject->GetMesh()->GetData().Get();
    float* positions = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    const int held = history.GetSize();
    // Bars stand on y = 60 and grow upwards in the overlay's y-down coordinates; y = 0 is
    // 60 frames per second, so a bar is never taller than 59 and never covers the line.
    for (int i = 0; i < held; ++i)
    {
        const float top = std::max(1.0f, MAX_FPS * (1.0f - std::min(1.0f, history[i] / MAX_FPS)));
        SetQuad(positions, i, 6.0f * i, top, 6.0f * i + 5.0f, MAX_FPS);
    }
    const float width = 6.0f * held - 1.0f;
    SetQuad(positions, BAR_COUNT, 0.0f, 0.0f, width, 1.0f);

    data->SetIndexCount(std::min(data->GetIndexCapacity(), INDEX_COUNT));
    data->SetVertexCount(std::min(data->GetVertexCapacity(), VERTEX_COUNT));
    data->UpdateBoundingBox();
}
