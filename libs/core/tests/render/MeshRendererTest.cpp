/*
 * Draws small quads through the caching mesh renderer and checks the outcome in two ways: by
 * reading back pixels, and by recording the GL calls that were issued. The fixture supplies a
 * camera, identity matrices and the render data that points at them. Pixel tests clear first and
 * then draw, while call tests empty the recorder between draws so that each count belongs to one
 * draw. Several tests depend on the renderer remembering state from the previous draw, so the
 * order of their draws matters.
 */
#include "core/gl/qgl.h"
#include "core/mesh/CMesh.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/render/CRenderData.h"
#include "core/render/CRenderStats.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/LogCapture.h"
#include "coretest/SceneDrawing.h"
#include "coretest/SceneFixtures.h"
#include "coretest/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Adds to the drawing base what each Render call here needs: a camera, identity matrices and a
// filled CRenderData. The renderer, the shaders and the program come from the base class.
class MeshRenderer : public SceneDrawing
{
protected:
    void SetUp() override
    {
        SceneDrawing::SetUp();
        camera = MakeCamera(-1, true);
        identity.Identity();
        // data stores addresses, not copies, so the camera and matrix are fixture members that
        // stay alive for as long as a test draws. A later change to them would be seen by the next
        // Render.
        data.projection = &camera.projection;
        data.view = &identity;
        data.world = &identity;
        data.scissor = &camera.scissor;
        data.stencil = &camera.stencil;
        data.colorMask = &camera.colorMask;
    }

    // Gives a material with one texture entry and defaults for everything else, so a test has to
    // set just the property it is about.
    CMaterial TexturedMaterial(const SP<CTexture>& texture)
    {
        CMaterial material;
        CMaterialTexture entry;
        entry.texture = texture;
        material.textures.PushBack(entry);
        return material;
    }

    void Clear()
    {
        CClearData clear;
        clear.clearColor = true;
        // Black is the backdrop that the expected blend results are worked out against.
        clear.clearColour = CColorf::Black;
        renderer->Clear(clear);
    }

    // Placeholder values; SetUp replaces them before a test body runs.
    CSceneCamera camera{-1, SRectangle{}, false, CColorf::Black, false, 1.0f};
    Math::CMatrix4f identity;
    CRenderData data;
};
} // namespace

TEST_F(MeshRenderer, MaterialColourStandsInForMissingVertexColours)
{
    struct SCase
    {
        const char* name;
        bool vertexColours;
        SRgba expected;
    };
    const SCase cases[] = {
        {"no colour buffer: the material colour tints", false, RED},
        {"white vertex colours win", true, WHITE},
    };
    SP<CTexture> white = SolidTexture(WHITE);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The mesh either has white vertex colours or no colour buffer at all. The material is red
        // in both rows, so the pixel tells which of the two sources was used.
        CMesh mesh(MakeQuadData(0, 0, 64, 64, 0, c.vertexColours), false, false);
        CMaterial material = TexturedMaterial(white);
        material.color = CColorf(1, 0, 0, 1);
        Clear();
        renderer->Render(&mesh, material, data, nullptr);
        EXPECT_TRUE(PixelNear(At(32, 32), c.expected));
    }
}

TEST_F(MeshRenderer, MeshWithoutTextureCoordinatesSamplesTheFirstTexel)
{
    // Four different texels make the sampled position visible. The last false given to
    // MakeQuadData leaves the texture coordinates out.
    SP<CTexture> quarters = MakeTexture(2, 2, {GREEN, RED, BLUE, YELLOW});
    CMesh mesh(MakeQuadData(0, 0, 64, 64, 0, false, false), false, false);
    CMaterial material = TexturedMaterial(quarters);
    Clear();
    renderer->Render(&mesh, material, data, nullptr);
    EXPECT_TRUE(PixelNear(At(5, 5), GREEN));
    // With coordinates spanning the texture, opposite corners of the quad would show different
    // texels. Green at both means that one texel was used throughout.
    EXPECT_TRUE(PixelNear(At(60, 60), GREEN));
}

TEST_F(MeshRenderer, SecondDrawWithTheSameMaterialChangesNoRenderState)
{
    SP<CTexture> white = SolidTexture(WHITE);
    CMesh mesh(MakeQuadData(0, 0, 10, 10), false, false);
    CMaterial material = TexturedMaterial(white);
    GLCallRecorder recorder(true);
    renderer->Render(&mesh, material, data, nullptr);
    const int firstStateCalls = recorder.Count("glEnable") + recorder.Count("glDisable") +
                                recorder.Count("glBlendFunc") + recorder.Count("glCullFace") +
                                recorder.Count("glDepthFunc") + recorder.Count("glDepthMask");
    // Guards the zero counts below: if the first draw had issued no state calls, finding none in
    // the second would prove nothing about the cache.
    EXPECT_GT(firstStateCalls, 0);

    recorder.Clear();
    renderer->Render(&mesh, material, data, nullptr);
    for (const char* call : {"glEnable", "glDisable", "glBlendFunc", "glCullFace", "glDepthFunc", "glDepthMask",
                             "glUseProgram", "glEnableVertexAttribArray", "glDisableVertexAttribArray"})
        EXPECT_EQ(recorder.Count(call), 0) << call;
    // Textures and their sampling are set on every draw.
    EXPECT_EQ(recorder.Count("glBindTexture"), 1);
    // Skipping redundant state must not skip the draw itself.
    EXPECT_EQ(recorder.Count("glDrawElements"), 1);

    // After a context loss the cache knows nothing: the program is bound again.
    renderer->InvalidateCache();
    // Emptied after InvalidateCache, so the count covers the draw alone.
    recorder.Clear();
    renderer->Render(&mesh, material, data, nullptr);
    EXPECT_EQ(recorder.Count("glUseProgram"), 1);
}

TEST_F(MeshRenderer, AlphaBlendOverAnOpaquePictureIsDrawnUnblendedOnlyWhenNothingFades)
{
    // Each value other than NONE breaks one condition for drawing without blending, and leaves the
    // others met.
    enum EChange
    {
        NONE,
        PICTURE_NOT_MARKED,
        MATERIAL_FADED,
        VERTEX_FADED,
        ADDITIVE_BLEND,
        OTHER_PROGRAM,
    };
    struct SCase
    {
        const char* name;
        EChange change;
        bool blends;
        // Half-transparent white over black would be grey; solid white stays white.
        SRgba expected;
    };
    // Half-transparent white over opaque black: each colour channel is 0.5 * 255, about 128. Alpha
    // is blended with the same factors, 0.5 * 0.5 + 1 * 0.5 = 0.75, and 0.75 * 255 is about 191.
    const SRgba GREY = {128, 128, 128, 191};
    const SCase cases[] = {
        {"opaque picture, solid colours", NONE, false, WHITE},
        {"picture not marked opaque", PICTURE_NOT_MARKED, true, WHITE},
        {"material colour faded", MATERIAL_FADED, true, GREY},
        {"vertex colours faded", VERTEX_FADED, true, GREY},
        {"additive blend", ADDITIVE_BLEND, true, WHITE},
        {"a program whose alpha is its own", OTHER_PROGRAM, true, WHITE},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SP<CTexture> white = SolidTexture(WHITE);
        // The opaque mark is what the renderer goes by. The texels are solid white in every row,
        // so the unmarked row must still blend although its pixel looks the same.
        white->SetOpaque(c.change != PICTURE_NOT_MARKED);
        // Without vertex colours the material colour is the vertex colour.
        CMesh mesh(MakeQuadData(0, 0, 64, 64, 0, c.change == VERTEX_FADED), false, false);
        CMaterial material = TexturedMaterial(white);
        CMaterialUtil::SetBlend(&material, true);
        if (c.change == MATERIAL_FADED)
            material.color.a = 0.5f;
        if (c.change == VERTEX_FADED)
        {
            // Four floats per vertex, so alpha sits at 4 * v + 3, that is at 3, 7, 11 and 15. Red,
            // green and blue stay at full strength.
            float* colours = mesh.GetVertexBuffer(CStringId("Colors"))->GetFloats();
            for (int v = 0; v < 4; ++v)
                colours[4 * v + 3] = 0.5f;
        }
        // One times white plus one times black is still white, so this row differs from an
        // unblended draw in the GL state and not in the pixel.
        if (c.change == ADDITIVE_BLEND)
            material.blend.SetFactors(CBlendState::FACTOR_ONE, CBlendState::FACTOR_ONE);
        // Texture and colour being opaque says nothing about the alpha that a different program
        // may output, so blending has to stay on.
        if (c.change == OTHER_PROGRAM)
            material.program = shaders->GetShaderProgram(CStringId("AlphaTextureVertexColor"));
        Clear();
        renderer->Render(&mesh, material, data, nullptr);
        // Reads the state the draw left behind. Three of the blending rows give the same white
        // pixel as the unblended one, so the colour alone could not tell them apart.
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blends);
        EXPECT_TRUE(PixelNear(At(32, 32), c.expected));
    }
}

TEST_F(MeshRenderer, AProgramReadingFewerAttributesDisablesTheArraysLeftOn)
{
    SP<CTexture> white = SolidTexture(WHITE);
    // The quad has colours as well as positions and texture coordinates, so the textured program
    // leaves more arrays on than the one-attribute program reads.
    CMesh mesh(MakeQuadData(0, 0, 10, 10, 0, true), false, false);
    CMaterial textured = TexturedMaterial(white);
    // A program that names its one attribute, a_position.
    CMultiPathFileLocator testLocator;
    testLocator.AddPath((TestDataPath("shaders") + "/").c_str());
    CShaders testShaders(context, &testLocator);
    {
        // The capture is limited to this block, so it covers the loading messages and ends before
        // the draws.
        LogCapture quiet(CLog::LEVEL_ERROR);
        ASSERT_TRUE(CShadersLoader::Load(testShaders, TestDataPath("shaders/shaders.xml").c_str()));
    }
    CMaterial flat;
    flat.program = testShaders.GetShaderProgram(CStringId("OneAttribute"));
    // A null program is also what a default material holds, so without this check the test could
    // go on without ever switching to the one-attribute program.
    ASSERT_NE(flat.program, nullptr);
    GLCallRecorder recorder(true);
    renderer->Render(&mesh, textured, data, nullptr);
    EXPECT_EQ(recorder.Count("glDisableVertexAttribArray"), 0);

    // The colour and texture coordinate arrays would otherwise stay on, pointing at the first
    // draw's memory.
    recorder.Clear();
    renderer->Render(&mesh, flat, data, nullptr);
    EXPECT_EQ(recorder.Count("glUseProgram"), 1);
    // Searches for the exact calls, as a bare count of two would not show that the right locations
    // were turned off.
    for (unsigned int location : {2u, 3u})
        EXPECT_NE(std::find(recorder.Calls().begin(), recorder.Calls().end(),
                            GLCallRecorder::Call("glDisableVertexAttribArray", location)),
                  recorder.Calls().end())
            << location;
    recorder.Clear();
    renderer->Render(&mesh, textured, data, nullptr);
    // The position array stayed on through both switches, so going back to the textured program
    // turns on just the two that were disabled.
    EXPECT_EQ(recorder.Count("glEnableVertexAttribArray"), 2);
}

TEST_F(MeshRenderer, StencilOnlyClearWritesTheValueThroughTheMask)
{
    GLCallRecorder recorder(true);
    CClearData clear;
    clear.clearStencil = true;
    clear.stencilClearValue = 3;
    // 0x0F is the 15u looked for below, and the clear value 3 lies within its bits, so the mask
    // lets the whole value through.
    clear.stencilWriteMask = 0x0F;
    renderer->Clear(clear);

    EXPECT_EQ(recorder.Count("glStencilMask"), 1);
    EXPECT_NE(std::find(recorder.Calls().begin(), recorder.Calls().end(), GLCallRecorder::Call("glStencilMask", 15u)),
              recorder.Calls().end());
    EXPECT_NE(
        std::find(recorder.Calls().begin(), recorder.Calls().end(), GLCallRecorder::Call("glEnable", GL_STENCIL_TEST)),
        recorder.Calls().end());
    // glClear obeys the stencil write mask in force at that moment, so the mask has to be set
    // earlier. The clear being the last call shows that order, and the single bit shows that
    // colour and depth are left alone.
    EXPECT_EQ(recorder.Calls().back(), GLCallRecorder::Call("glClear", GL_STENCIL_BUFFER_BIT));
}

TEST_F(MeshRenderer, NothingToClearIssuesNoClear)
{
    GLCallRecorder recorder(true);
    // A default CClearData asks for no buffer, so the renderer should skip the call altogether and
    // not pass an empty mask.
    renderer->Clear(CClearData());
    EXPECT_EQ(recorder.Count("glClear"), 0);
}

TEST_F(MeshRenderer, FirstTextureWithoutAGlNameBindsNoTextures)
{
    SP<CTexture> lost = SolidTexture(WHITE);
    SP<CTexture> kept = SolidTexture(RED);
    // Destroyed before the draw, while the material still refers to the texture object.
    lost->Destroy();
    CMesh mesh(MakeQuadData(0, 0, 10, 10), false, false);
    CMaterial material = TexturedMaterial(lost);
    CMaterialTexture second;
    second.texture = kept;
    // The second texture is still valid. That it goes unbound as well shows that the first entry
    // decides for the whole list.
    material.textures.PushBack(second);

    GLCallRecorder recorder(true);
    renderer->Render(&mesh, material, data, nullptr);
    EXPECT_EQ(recorder.Count("glBindTexture"), 0);
    // Missing textures do not cancel the draw.
    EXPECT_EQ(recorder.Count("glDrawElements"), 1);
}

TEST_F(MeshRenderer, CountsWhatItDrawsAndNothingWithoutALinkedProgram)
{
    SP<CTexture> white = SolidTexture(WHITE);
    CMesh mesh(MakeQuadData(0, 0, 10, 10), false, false);
    CMaterial material = TexturedMaterial(white);
    CRenderStats stats;
    renderer->Render(&mesh, material, data, &stats);
    EXPECT_EQ(stats.drawCalls, 1);
    // The quad has 4 vertices and 6 indices, and 6 / 3 gives 2 triangles.
    EXPECT_EQ(stats.triangles, 2);
    EXPECT_EQ(stats.vertices, 4);

    program->Unlink();
    GLCallRecorder recorder(true);
    renderer->Render(&mesh, material, data, &stats);
    // Render adds to the stats and does not reset them, so a total still at 1 means that the
    // second call counted nothing.
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(recorder.Count("glDrawElements"), 0);
    // Undoes the Unlink, so that teardown finds the program linked, as it was for the first draw.
    program->Link();
}
