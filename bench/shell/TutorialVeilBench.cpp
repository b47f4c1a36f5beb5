/*
 * Times two geometry steps of the tutorial veil: cutting a single contour into triangles, and
 * placing four rectangular holes and building the veil's mesh around them. The contours and the
 * scene object are set up before each loop, so only the geometry work is timed.
 */
#include "core/math/CTransformation.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CSceneObject.h"
#include "shell/view/Triangulate.h"
#include "shell/view/TutorialMesh.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// A round hole of 64 points, listed so that it cuts the veil.
TutorialMesh::Contour Round(float cx, float cy, float radius, int points)
{
    TutorialMesh::Contour contour;
    for (int i = 0; i < points; ++i)
    {
        // The minus sign sets the turning direction: with 4 points and radius 1 around the origin
        // the list runs (1, 0), (0, -1), (-1, 0), (0, 1). The first point is not repeated at the
        // end.
        const float angle = -6.2831853f * static_cast<float>(i) / static_cast<float>(points);
        contour.PushBack(
            TutorialMesh::TutorialVertex{cx + radius * std::cos(angle), cy + radius * std::sin(angle), -1});
    }
    return contour;
}

// Turns the same way as Round as long as x0 is below x1 and y0 below y1: along the x0 side to y1,
// across to x1, and back to y0.
TutorialMesh::Contour Rectangle(float x0, float y0, float x1, float y1)
{
    TutorialMesh::Contour contour;
    contour.PushBack(TutorialMesh::TutorialVertex{x0, y0, -1});
    contour.PushBack(TutorialMesh::TutorialVertex{x0, y1, -1});
    contour.PushBack(TutorialMesh::TutorialVertex{x1, y1, -1});
    contour.PushBack(TutorialMesh::TutorialVertex{x1, y0, -1});
    return contour;
}
} // namespace

// The ear clipping of one 64-point contour.
static void BM_Triangulate64Points(benchmark::State& state)
{
    const TutorialMesh::Contour contour = Round(0.0f, 0.0f, 100.0f, 64);
    TutorialMesh::Contour triangles;
    for (auto _ : state)
    {
        triangles.Clear();
        benchmark::DoNotOptimize(Triangulate::Process(contour, triangles));
    }
}
BENCHMARK(BM_Triangulate64Points)->Unit(benchmark::kMicrosecond);

// What a screen-size change costs an overlay with four holes: placing the contours and
// rebuilding the veil's grid and mesh.
static void BM_VeilWithFourHolesRebuilt(benchmark::State& state)
{
    TutorialMesh mesh;
    mesh.AddPieceContour(Rectangle(-300, -200, -200, -120));
    mesh.AddPieceContour(Rectangle(-100, -60, 100, 60));
    mesh.AddPieceContour(Rectangle(150, 100, 260, 180));
    mesh.AddPieceContour(Rectangle(-250, 150, -150, 250));
    CSceneObject veil(nullptr, -1, 0);
    CMesh veilMesh(SP<CMeshData>(new CMeshData(0, 0, CMeshData::RENDER_MODE_TRIANGLES)), false, false);
    veil.SetMesh(&veilMesh);
    CTransformation place;
    for (auto _ : state)
    {
        // The bound has to match the number of contours added above, as each is placed by its
        // index.
        for (unsigned int i = 0; i < 4; ++i)
            mesh.TransformContourn(i, place);
        benchmark::DoNotOptimize(mesh.CreateTutorialMesh(veil, Math::CVector2i(1136, 640)));
    }
}
BENCHMARK(BM_VeilWithFourHolesRebuilt)->Unit(benchmark::kMicrosecond);
