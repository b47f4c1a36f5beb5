/*
 * Checks how the render queue sorts its entries, merges neighbouring sprites, picks lights and
 * draws debug outlines. Objects are built by the fixture, added with a depth and a sequence
 * number, and rendered into a recording renderer whose list of draws is then inspected. No pixels
 * are involved: a GL call recorder takes the viewport call. Draws accumulate in the renderer
 * across passes, so tests that loop over cases clear the list first.
 */
#include "core/render/CMaterialUtil.h"
#include "core/render/CRenderQueue.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/CSceneStats.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/SceneFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// NaN compares false with every number, so a sort using a plain less-than on depth would have no
// consistent order. The queue has to give such entries a defined place.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Holds the camera, lights and resources that a queue needs, and the recording renderer that
// stands in for real drawing.
class RenderQueueTest : public ::testing::Test
{
protected:
    // The four rectangle values all differ, so a swapped viewport argument would show up in the
    // test of the empty queue.
    RenderQueueTest() : camera(-1, SRectangle{1, 2, 30, 40}, true, CColorf::Black, true, 1.0f) {}

    // Builds an object with a mesh of its own, placed at x. A null material leaves the object with
    // none, which the queue treats as nothing to draw.
    CSceneObject* AddObject(const SP<CMeshData>& data, CMaterial* material, float x = 0.0f)
    {
        CSceneObject* object = resources.AddSceneObject(new CSceneObject(nullptr, -1, 0));
        object->SetMesh(resources.AddMesh(new CMesh(data, false, false)));
        if (material != nullptr)
            object->AddMaterial(material);
        object->GetTransformation().translation = Math::CVector3f(x, 0, 0);
        // The translation is written directly, so the flag must be raised by hand before Update.
        // The world matrix then holds x, which batching uses to merge vertices in world space.
        object->GetTransformation().changed = true;
        object->Update(false);
        return object;
    }

    CMaterial* NewMaterial(bool blended = false)
    {
        CMaterial* material = resources.AddMaterial(new CMaterial());
        // SetBlend also switches depth writes, off for blended and on for opaque, so this flag
        // decides which half of the sort order the object falls into.
        CMaterialUtil::SetBlend(material, blended);
        return material;
    }

    // The objects in the order they were drawn.
    std::vector<CSceneObject*> DrawnObjects(const std::vector<CSceneObject*>& objects) const
    {
        // A draw is matched to its object by the address of the world matrix, not by its values,
        // since many test objects share the same placement. A merged batch has a matrix of its
        // own, so this helper suits queues that do not batch.
        std::vector<CSceneObject*> drawn;
        for (const RecordingRenderer::SDraw& draw : renderer.draws)
        {
            for (CSceneObject* object : objects)
            {
                if (draw.worldSource == &object->GetWorldMatrix())
                    drawn.push_back(object);
            }
        }
        return drawn;
    }

    void Render(CRenderQueue& queue, CSceneStats* stats = nullptr, bool drawMeshes = true, bool boxes = false)
    {
        queue.Render(&renderer, 0.0f, &camera, lights, drawMeshes, boxes, false, stats);
    }

    // Swallows the viewport call: these tests draw nothing on a GL context.
    GLCallRecorder recorder;
    CSceneCamera camera;
    RecordingRenderer renderer;
    CVector<CSceneObject*> lights;
    // Declared last and therefore destroyed first, while the call recorder is still alive.
    CSceneResources resources;
};
} // namespace

TEST_F(RenderQueueTest, DepthWritersComeFirstNearToFarAndTheRestFarToNear)
{
    struct SEntry
    {
        bool blended;
        float depth;
        int sequence;
    };
    struct SCase
    {
        const char* name;
        std::vector<SEntry> entries;
        // Positions in entries, not sequence numbers, listed in the expected drawing order.
        std::vector<int> order;
    };
    // In the mixed row the blended entry is nearest at depth 1, yet it comes last because it does
    // not write depth. The opaque ones go first by rising depth, 1 and then 5, which gives 2, 1,
    // 0.
    const SCase cases[] = {
        {"opaque", {{false, 5, 1}, {false, 1, 2}, {false, 3, 3}}, {1, 2, 0}},
        {"blended", {{true, 5, 1}, {true, 1, 2}, {true, 3, 3}}, {0, 2, 1}},
        {"opaque before blended", {{true, 1, 1}, {false, 5, 2}, {false, 1, 3}}, {2, 1, 0}},
        {"equal depths by scene order", {{false, 2, 3}, {false, 2, 1}, {false, 2, 2}}, {1, 2, 0}},
        {"a broken placement sorts far", {{false, NaN, 1}, {false, 1, 2}, {false, 3, 3}}, {1, 2, 0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        renderer.draws.clear();
        // Batching is off here, so each entry gives one draw and the order can be read straight
        // from the list.
        CRenderQueue queue(false, nullptr, false, 288, 2048);
        std::vector<CSceneObject*> objects;
        for (const SEntry& entry : c.entries)
        {
            objects.push_back(AddObject(MakeQuadData(0, 0, 1, 1), NewMaterial(entry.blended)));
            queue.Add(objects.back(), entry.depth, entry.sequence);
        }
        Render(queue);

        std::vector<CSceneObject*> expected;
        for (int index : c.order)
            expected.push_back(objects[index]);
        EXPECT_EQ(DrawnObjects(objects), expected);
        // Render empties the queue, so entries must be added again for the next pass.
        EXPECT_EQ(queue.GetNumEntries(), 0);
    }
}

TEST_F(RenderQueueTest, EachMaterialOfAnObjectIsOneEntry)
{
    CRenderQueue queue(false, nullptr, false, 288, 2048);
    CSceneObject* object = AddObject(MakeQuadData(0, 0, 1, 1), NewMaterial());
    object->AddMaterial(NewMaterial());
    CSceneObject* bare = AddObject(MakeQuadData(0, 0, 1, 1), nullptr);
    queue.Add(object, 0, 1);
    queue.Add(bare, 0, 2);
    // Two materials on the first object and none on the second: 2 + 0 entries.
    EXPECT_EQ(queue.GetNumEntries(), 2);

    Render(queue);
    ASSERT_EQ(renderer.draws.size(), 2u);
    // Both entries have the same depth and sequence number, so the order of the materials on the
    // object must survive the sort.
    EXPECT_EQ(renderer.draws[0].material, object->GetMaterial(0));
    EXPECT_EQ(renderer.draws[1].material, object->GetMaterial(1));
}

TEST_F(RenderQueueTest, AdjacentIdenticalSpritesDrawAsOneBatch)
{
    CRenderQueue queue(true, nullptr, false, 288, 2048);
    CMaterial* shared = NewMaterial();
    // Four quads at x = 0, 10, 20 and 30 with equal depth. The rising sequence numbers keep them
    // in this order within the batch.
    for (int k = 0; k < 4; ++k)
        queue.Add(AddObject(MakeQuadData(0, 0, 1, 1), shared, 10.0f * k), 0, k + 1);
    CSceneStats stats;
    Render(queue, &stats);

    ASSERT_EQ(renderer.draws.size(), 1u);
    const RecordingRenderer::SDraw& draw = renderer.draws[0];
    EXPECT_EQ(draw.mesh, queue.GetBatchMesh());
    // Counts the draws that were saved, not the sprites: four sprites in one draw give 3.
    EXPECT_EQ(stats.batched, 3);
    EXPECT_EQ(draw.vertexCount, 16);
    ASSERT_EQ(draw.indexCount, 24);
    const unsigned short quad[6] = {0, 1, 2, 2, 1, 3};
    for (int k = 0; k < 4; ++k)
    {
        // Each sprite's indices are moved up by the 4 vertices of every sprite before it. For k =
        // 2 the six become 8, 9, 10, 10, 9, 11.
        for (int m = 0; m < 6; ++m)
            EXPECT_EQ(draw.indices[6 * k + m], quad[m] + 4 * k);
    }
    // Merged in world space and drawn with the identity.
    const float* positions = queue.GetBatchMesh()->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    // Three floats per vertex and four vertices per sprite put the third sprite at float 24. Its
    // first corner lies at local x 0, so the merged value is its translation, 20.
    EXPECT_FLOAT_EQ(positions[3 * 4 * 2], 20.0f);
    // Elements 12 and 0 are the x translation and x scale. A sprite's own matrix here would move
    // the merged vertices a second time.
    EXPECT_EQ(draw.world.m[12], 0.0f);
    EXPECT_EQ(draw.world.m[0], 1.0f);
}

TEST_F(RenderQueueTest, RunsBreakAtTheFirstSpriteThatDoesNotFit)
{
    struct SCase
    {
        const char* name;
        // The middle of three sprites; the outer two are alike.
        std::function<SP<CMeshData>()> middleData;
        bool middleMaterialDiffers;
        size_t draws;
        int batched;
    };
    // The row where all match merges three sprites into one draw, saving 2. In the others the
    // middle sprite fits neither neighbour, and the outer two cannot merge across it because that
    // would change the drawing order, so 3 draws remain. The row with 300 vertices exceeds the
    // limit of 288 given to the queue.
    const SCase cases[] = {
        {"all alike", [] { return MakeQuadData(0, 0, 1, 1, 0, true); }, false, 1, 2},
        {"another material", [] { return MakeQuadData(0, 0, 1, 1, 0, true); }, true, 3, 0},
        {"too many vertices",
         [] { return SP<CMeshData>(new CMeshData(300, 6, true, CMeshData::RENDER_MODE_TRIANGLES, true, false, 3)); },
         false, 3, 0},
        {"another primitive",
         [] { return SP<CMeshData>(new CMeshData(4, 4, true, CMeshData::RENDER_MODE_TRIANGLE_STRIP, true, false, 3)); },
         false, 3, 0},
        {"no colour buffer", [] { return MakeQuadData(0, 0, 1, 1, 0, false); }, false, 3, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        renderer.draws.clear();
        CRenderQueue queue(true, nullptr, false, 288, 2048);
        CMaterial* shared = NewMaterial();
        CMaterial* other = NewMaterial();
        // Two fresh materials are identical in state, so the colour is what sets this one apart.
        other->color = CColorf::Blue;
        queue.Add(AddObject(MakeQuadData(0, 0, 1, 1, 0, true), shared), 0, 1);
        queue.Add(AddObject(c.middleData(), c.middleMaterialDiffers ? other : shared), 0, 2);
        queue.Add(AddObject(MakeQuadData(0, 0, 1, 1, 0, true), shared), 0, 3);
        CSceneStats stats;
        Render(queue, &stats);
        EXPECT_EQ(renderer.draws.size(), c.draws);
        EXPECT_EQ(stats.batched, c.batched);
    }
}

TEST_F(RenderQueueTest, LightsReachAnObjectByLayerAndStrength)
{
    struct SLightCase
    {
        const char* name;
        float w;
        float constant;
        int layer;
        bool applied;
    };
    // A directional light, w = 0, passes even with an attenuation of 1000, as distance does not
    // weaken it. The point lights have strengths 1 / 2 = 0.5 and 1 / 100 = 0.01, and a strength
    // equal to the limit of 0.01 is left out.
    const SLightCase cases[] = {
        {"directional", 0, 1000, 1, true},
        {"point at half strength", 1, 2, 1, true},
        {"point at exactly one hundredth", 1, 100, 1, false},
        {"directional on another layer", 0, 1, 2, false},
    };
    for (const SLightCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        renderer.draws.clear();
        // The list holds bare pointers, and the lamp of the previous round no longer exists, so it
        // must be emptied before the queue reads it.
        lights.Clear();
        CRenderQueue queue(false, nullptr, false, 288, 2048);
        CSceneObject* object = AddObject(MakeQuadData(0, 0, 1, 1), NewMaterial());
        object->SetLayerFlags(1);
        CLight light;
        light.w = c.w;
        light.constantAttenuation = c.constant;
        CSceneObject lamp(nullptr, -1, 0);
        lamp.SetLight(&light);
        // The object is on layer flag 1. A lamp with flag 2 shares no bit with it, so that light
        // is dropped whatever its strength.
        lamp.SetLayerFlags(c.layer);
        lights.PushBack(&lamp);

        queue.Add(object, 0, 1);
        Render(queue);
        ASSERT_EQ(renderer.draws.size(), 1u);
        EXPECT_EQ(renderer.draws[0].lights.size(), c.applied ? 1u : 0u);
    }
}

TEST_F(RenderQueueTest, TheEightStrongestLightsAreSentStrongestFirst)
{
    CRenderQueue queue(false, nullptr, false, 288, 2048);
    CSceneObject* object = AddObject(MakeQuadData(0, 0, 1, 1), NewMaterial());
    CLight lamps[10];
    CSceneObject holders[10] = {{nullptr, -1, 0}, {nullptr, -1, 0}, {nullptr, -1, 0}, {nullptr, -1, 0},
                                {nullptr, -1, 0}, {nullptr, -1, 0}, {nullptr, -1, 0}, {nullptr, -1, 0},
                                {nullptr, -1, 0}, {nullptr, -1, 0}};
    for (int i = 0; i < 10; ++i)
    {
        // Weakest first, so that the order must change.
        lamps[i].constantAttenuation = 10.0f - i;
        // The holder carries the light into the scene, and the list refers to holders. Both arrays
        // must outlive the Render call.
        holders[i].SetLight(&lamps[i]);
        lights.PushBack(&holders[i]);
    }
    queue.Add(object, 0, 1);
    Render(queue);

    ASSERT_EQ(renderer.draws.size(), 1u);
    const std::vector<CLight*>& sent = renderer.draws[0].lights;
    ASSERT_EQ(sent.size(), 8u);
    // Attenuation runs from 10 for lamp 0 down to 1 for lamp 9. The first light sent is therefore
    // lamp 9 with strength 1, and the eighth is lamp 2 with 1 / 8. Lamps 0 and 1 are above the
    // minimum strength but lose their place to stronger ones.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(sent[i], &lamps[9 - i]);
}

TEST_F(RenderQueueTest, OverrideMaterialDrawsEverythingWhileOwnMaterialsDecideBatching)
{
    CRenderQueue queue(true, nullptr, false, 288, 2048);
    CMaterial* red = NewMaterial();
    red->color = CColorf(1, 0, 0, 1);
    CMaterial* blue = NewMaterial();
    blue->color = CColorf::Blue;
    CMaterial* overdraw = NewMaterial();
    // Set before the entries are added and kept for the whole pass. It replaces what is drawn
    // with, not what is compared.
    queue.SetOverrideMaterial(overdraw);
    queue.Add(AddObject(MakeQuadData(0, 0, 1, 1), red), 0, 1);
    queue.Add(AddObject(MakeQuadData(0, 0, 1, 1), red), 0, 2);
    queue.Add(AddObject(MakeQuadData(0, 0, 1, 1), blue), 0, 3);
    Render(queue);

    // The two red sprites merge and the blue one stays apart. If the override decided batching,
    // all three would share one material and give a single draw.
    ASSERT_EQ(renderer.draws.size(), 2u);
    EXPECT_EQ(renderer.draws[0].material, overdraw);
    EXPECT_EQ(renderer.draws[0].mesh, queue.GetBatchMesh());
    EXPECT_EQ(renderer.draws[1].material, overdraw);
}

TEST_F(RenderQueueTest, DebugOutlinesAloneAreOneDrawAtTheEnd)
{
    CRenderQueue queue(false, nullptr, true, 288, 2048);
    queue.Add(AddObject(MakeQuadData(0, 0, 1, 1), NewMaterial()), 0, 1);
    queue.Add(AddObject(MakeQuadData(0, 0, 2, 2), NewMaterial(), 5), 0, 2);
    // Mesh drawing is off and boxes are on, so any draw recorded must come from the outlines.
    Render(queue, nullptr, false, true);

    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].mesh, queue.GetDebugMesh());
    // Twelve edges of two vertices per object.
    EXPECT_EQ(renderer.draws[0].vertexCount, 2 * 24);
    // The outlines are gathered in world space, so the second object's offset of 5 is in the
    // vertices and the matrix adds none.
    EXPECT_EQ(renderer.draws[0].world.m[12], 0.0f);

    // The next pass starts the outlines afresh.
    queue.Add(AddObject(MakeQuadData(0, 0, 1, 1), NewMaterial()), 0, 1);
    Render(queue, nullptr, false, true);
    // The renderer's list was not cleared, so this pass is draw 1. Vertices left over from the
    // first pass would make 72 and not 24.
    EXPECT_EQ(renderer.draws[1].vertexCount, 24);
}

TEST_F(RenderQueueTest, EmptyQueueDrawsNothingButSetsTheViewport)
{
    CRenderQueue queue(true, nullptr, false, 288, 2048);
    Render(queue);
    EXPECT_TRUE(renderer.draws.empty());
    // The viewport belongs to the pass and not to its entries, so an empty queue must set it too.
    ASSERT_EQ(recorder.Count("glViewport"), 1);
    EXPECT_EQ(recorder.Calls().back(), GLCallRecorder::Call("glViewport", 1, 2, 30, 40));
}

TEST(CanBatch, NeedsTheSameBuffersOnBothSides)
{
    CMesh plain(MakeQuadData(0, 0, 1, 1), false, false);
    CMesh coloured(MakeQuadData(0, 0, 1, 1, 0, true), false, false);
    CMesh tinted(MakeQuadData(0, 0, 1, 1), false, false);
    // An own buffer counts like one of the data's.
    tinted.AddVertexBuffer(CMeshData::mColorsBufferName, CVertexBuffer::DATA_TYPE_FLOAT,
                           CVertexBuffer::CONTENT_TYPE_DATA, 4, false);

    // A quad has 4 vertices, so a limit of 4 lets it through and 3 does not. The limit applies to
    // each mesh and not to the pair, which would have 8.
    EXPECT_TRUE(CanBatch(plain, plain, 4));
    EXPECT_FALSE(CanBatch(plain, plain, 3));
    // Tested in both orders, since a check that walked the buffers of just one mesh would miss an
    // extra buffer on the other.
    EXPECT_FALSE(CanBatch(plain, coloured, 288));
    EXPECT_FALSE(CanBatch(coloured, plain, 288));
    EXPECT_TRUE(CanBatch(coloured, tinted, 288));
}
