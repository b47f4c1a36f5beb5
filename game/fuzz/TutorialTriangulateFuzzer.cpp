// Arbitrary contours (self-crossing, collinear, repeated points, huge or odd floats) through
// the ear clipping and the veil: it always ends, every index lies inside the vertices, and a
// refused contour leaves the veil it had.
#include "core/base/CLog.h"
#include "core/math/CTransformation.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CSceneObject.h"
#include "shell/view/Triangulate.h"
#include "shell/view/TutorialMesh.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size < 1 || size > 4096)
        return 0;
    // First byte: how many contours share the bytes (1 to 4); then pairs of 16-bit coordinates
    // (small, so points repeat and line up often) or, with the top bit of the first byte, floats.
    const int contourCount = 1 + (data[0] & 3);
    const bool rawFloats = (data[0] & 0x80) != 0;
    const size_t stride = rawFloats ? 8 : 4;
    const size_t points = (size - 1) / stride;
    TutorialMesh mesh;
    TutorialMesh::Contour all[4];
    for (size_t p = 0; p < points; ++p)
    {
        const uint8_t* at = data + 1 + p * stride;
        float x = 0.0f;
        float y = 0.0f;
        if (rawFloats)
        {
            std::memcpy(&x, at, 4);
            std::memcpy(&y, at + 4, 4);
        }
        else
        {
            x = static_cast<float>(static_cast<int16_t>(at[0] | (at[1] << 8)) % 64);
            y = static_cast<float>(static_cast<int16_t>(at[2] | (at[3] << 8)) % 64);
        }
        all[p % static_cast<size_t>(contourCount)].PushBack(TutorialMesh::TutorialVertex{x, y, -1});
    }
    for (int c = 0; c < contourCount; ++c)
    {
        TutorialMesh::Contour triangles;
        const bool cut = Triangulate::Process(all[c], triangles);
        if (triangles.GetSize() % 3 != 0 || triangles.GetSize() > 3 * all[c].GetSize())
            std::abort();
        if (cut && all[c].GetSize() >= 3 && triangles.GetSize() != 3 * (all[c].GetSize() - 2))
            std::abort();
        mesh.AddPieceContour(all[c]);
        mesh.TransformContourn(static_cast<unsigned int>(c), CTransformation());
    }

    CSceneObject veil(nullptr, -1, 0);
    CMesh veilMesh(SP<CMeshData>(new CMeshData(0, 0, CMeshData::RENDER_MODE_TRIANGLES)), false, false);
    veil.SetMesh(&veilMesh);
    const CMeshData* before = veilMesh.GetData().Get();
    const bool built = mesh.CreateTutorialMesh(veil, Math::CVector2i(1136, 640));
    const CMeshData& after = *veilMesh.GetData();
    if (!built && &after != before)
        std::abort();
    const unsigned short* indices = after.GetIndices();
    for (int i = 0; i < after.GetIndexCount(); ++i)
    {
        if (indices[i] >= after.GetVertexCount())
            std::abort();
    }
    return 0;
}
