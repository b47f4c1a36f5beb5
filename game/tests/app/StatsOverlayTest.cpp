/*
 * Checks the numbers behind the statistics overlay without drawing: the rectangles that the graph
 * writes into its mesh, the history it keeps, and the view's visibility and scaling. Rates go in
 * through Update, and the tests read the result back from the vertex buffer with Quad.
 */
#include "app/AppStatsView.h"
#include "app/StatsGraph.h"
#include "core/math/CVector2i.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CVertexBuffer.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneStats.h"

#include <gtest/gtest.h>

namespace
{
// The four corners of quad i as (left, top, right, bottom).
struct SQuad
{
    float left, top, right, bottom;
};

SQuad Quad(const StatsGraph& graph, int i)
{
    const CMeshData* data = graph.GetSceneObject()->GetMesh()->GetData().Get();
    // A quad takes 12 floats, four corners of x, y and z. The first corner gives left and top, and
    // the third, starting at float 6, gives right and bottom.
    const float* p = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats() + i * 12;
    return SQuad{p[0], p[1], p[6], p[7]};
}

TEST(StatsGraph, BarsStandOnTheLineClampedToSixtyFramesPerSecond)
{
    struct SCase
    {
        float fps;
        float top;
    };
    // A bar's top is 60 x (1 - fps / 60), at least 1.
    const SCase cases[] = {{75.0f, 1.0f}, {60.0f, 1.0f}, {59.5f, 1.0f}, {30.0f, 30.0f}, {0.0f, 60.0f}, {-5.0f, 60.0f}};
    CSceneObject parent(nullptr, -1, 0);
    StatsGraph graph(&parent, nullptr, CStringId(), nullptr);
    EXPECT_EQ(graph.GetSceneObject()->GetParent(), &parent);
    for (const SCase& c : cases)
        graph.Update(c.fps);
    for (int i = 0; i < 6; ++i)
    {
        const SQuad bar = Quad(graph, i);
        EXPECT_FLOAT_EQ(bar.top, cases[i].top) << cases[i].fps;
        EXPECT_FLOAT_EQ(bar.bottom, 60.0f);
        EXPECT_FLOAT_EQ(bar.left, 6.0f * i);
        EXPECT_FLOAT_EQ(bar.right, 6.0f * i + 5.0f);
    }
    // The history holds the clamped rate, 60, and not the 75 that was passed in.
    EXPECT_EQ(graph.GetHistory()[0], 60.0f);
    // The 60 frames-per-second line spans the bars held.
    const SQuad line = Quad(graph, StatsGraph::BAR_COUNT);
    EXPECT_FLOAT_EQ(line.top, 0.0f);
    EXPECT_FLOAT_EQ(line.bottom, 1.0f);
    EXPECT_FLOAT_EQ(line.right, 35.0f);

    const CMeshData* data = graph.GetSceneObject()->GetMesh()->GetData().Get();
    // The mesh has its full size from the start, however few bars are held: 101 quads make 404
    // vertices and 606 indices.
    EXPECT_EQ(data->GetVertexCount(), 404);
    EXPECT_EQ(data->GetIndexCount(), 606);
    EXPECT_EQ(data->GetIndices()[6 * 100 + 5], 4 * 100 + 3);
}

TEST(StatsGraph, KeepsTheLastHundredRatesOldestFirst)
{
    StatsGraph graph(nullptr, nullptr, CStringId(), nullptr);
    for (int i = 0; i < 150; ++i)
        graph.Update(static_cast<float>(i % 60));
    ASSERT_EQ(graph.GetHistory().GetSize(), 100);
    // Of the 150 rates the first 50 have been dropped, so the oldest one left is number 50, whose
    // bar has its top at 10.
    EXPECT_EQ(graph.GetHistory()[0], static_cast<float>(50 % 60));
    EXPECT_FLOAT_EQ(Quad(graph, 0).top, 60.0f * (1.0f - 50.0f / 60.0f));
    EXPECT_FLOAT_EQ(Quad(graph, StatsGraph::BAR_COUNT).right, 599.0f);
}

TEST(AppStatsView, StartsHiddenOnItsLayerAndUpdatesOnlyWhileShown)
{
    CSceneObject root(nullptr, -1, 0);
    AppStatsView view(&root, nullptr, CStringId("Raridu"), nullptr, false, true);
    CSceneObject* text = view.GetSceneObject();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetParent(), &root);
    EXPECT_EQ(text->GetLayerFlags(), 4);
    EXPECT_EQ(text->GetTransformation().translation.z, 990.0f);
    EXPECT_EQ(view.GetGraph().GetSceneObject()->GetParent(), text);
    EXPECT_FALSE(view.IsVisible());

    CTimer timer;
    timer.Advance(0.02f);
    CSceneStats scene;
    const CTextureManager::CStats textures = {3, 5 * 1048576};
    // An update while hidden must leave no trace in the history.
    view.Update(timer, scene, 0, textures);
    EXPECT_EQ(view.GetGraph().GetHistory().GetSize(), 0);

    view.ToggleVisible();
    EXPECT_TRUE(view.IsVisible());
    EXPECT_EQ(text->GetVisibility(), CSceneObject::VISIBILITY_INHERIT);
    view.Update(timer, scene, 0, textures);
    ASSERT_EQ(view.GetGraph().GetHistory().GetSize(), 1);
    // One frame of 0.02 seconds is a rate of 1 / 0.02 = 50.
    EXPECT_EQ(view.GetGraph().GetHistory()[0], 50.0f);
    EXPECT_NEAR(view.GetFpsStats().GetSmoothedFps(10), 50.0f, 0.01f);

    view.ToggleVisible();
    EXPECT_EQ(text->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
}

TEST(AppStatsView, ScalesWithTheScreenAgainstTheReference)
{
    AppStatsView view(nullptr, nullptr, CStringId(), nullptr, false, false);
    view.SetScreenSize(Math::CVector2i(1280, 720), Math::CVector2i(640, 960));
    // Each axis is scaled on its own, 1280 / 640 and 720 / 960, so the overlay is stretched when
    // the proportions differ.
    EXPECT_FLOAT_EQ(view.GetSceneObject()->GetTransformation().scale.x, 2.0f);
    EXPECT_FLOAT_EQ(view.GetSceneObject()->GetTransformation().scale.y, 0.75f);
}
} // namespace
