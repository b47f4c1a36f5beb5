#include "app/CAppUpdater.h"
#include "core/mesh/CMesh.h"
#include "core/platform/CKeyCodes.h"
#include "core/render/CMaterial.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/SceneDrawing.h"
#include "coretest/SceneFixtures.h"
#include "coretest/TestData.h"
#include "gametest/AppUpdaterTestAccess.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// The driver on the 64 x 64 test context with a game of 128 x 128 units, drawing a scene of
// its own through the application's renderer.
class AppUpdaterRender : public SceneDrawing
{
protected:
    void SetUp() override
    {
        SceneDrawing::SetUp();
        updater = new CAppUpdater(nullptr, nullptr, Math::CVector2i(128, 128), Math::CVector2i(64, 64), nullptr,
                                  CTextureManager::TEXTURE_RESOLUTION_FULL, OPENGL_ES_2_0, context, PLATFORM_LINUX, 60,
                                  nullptr, nullptr, nullptr, nullptr);
        AppUpdaterTestAccess::SetLoaded(*updater);
        scene = new CScene(shaders->GetShaderProgram(CStringId("Color")), true, false, 288, 2048);
        root = AppUpdaterTestAccess::GiveScene(*updater, scene);
        AppUpdaterTestAccess::GiveRenderer(*updater, new CCachingShaderMeshRenderer(program, false));
        updater->UpdateProjection(Math::CVector2i(128, 128), Math::CVector2i(64, 64));
    }

    void TearDown() override
    {
        delete resources;
        AppUpdaterTestAccess::LendShaders(*updater, nullptr);
        delete updater;
        SceneDrawing::TearDown();
    }

    // A quad from the swatch of its layer over game units (x0, y0)-(x1, y1), drawn without a
    // depth test as sprites are; under a parent, it takes the parent's layer.
    CSceneObject* AddQuad(int layer, float x0, float y0, float x1, float y1, CSceneObject* parent = nullptr)
    {
        CMaterial* material = resources->AddMaterial(new CMaterial());
        CMaterialTexture entry;
        const std::string path = TestDataPath(("passes/layer_" + std::to_string(layer) + ".png").c_str());
        entry.texture = textures->LoadTexture(path.c_str());
        material->textures.PushBack(entry);
        material->depth.SetTestEnabled(false);
        CSceneObject* quad = resources->AddSceneObject(new CSceneObject(parent != nullptr ? parent : root, -1, 0));
        quad->SetMesh(resources->AddMesh(new CMesh(MakeQuadData(x0, y0, x1, y1), false, false)));
        quad->AddMaterial(material);
        if (parent == nullptr)
            quad->SetLayerFlags(layer);
        return quad;
    }

    CAppUpdater* updater = nullptr;
    CScene* scene = nullptr;
    CSceneObject* root = nullptr;
    // Deleted before the updater, so that its objects leave the scene first.
    CSceneResources* resources = new CSceneResources();
};
} // namespace

TEST_F(AppUpdaterRender, LayersAreDrawnInTheOrderOfThePassesWithOneClear)
{
    // Nested quads over the top three quarters, each narrower than the one before; the layers
    // go in drawing order, so each band shows the narrowest quad over it only if the passes
    // run 1, 4, 2, 8, 16 and none but the first clears.
    const int layers[] = {1, 4, 2, 8, 16};
    for (int k = 0; k < 5; ++k)
        AddQuad(layers[k], 0.0f, 0.0f, 128.0f - 24.0f * k, 96.0f);
    scene->GetRootObject()->Update(false);

    GLCallRecorder recorder(true);
    updater->Render();
    EXPECT_EQ(recorder.Count("glClear"), 1);

    struct SBand
    {
        int pixelX;
        SRgba colour;
    };
    const SBand bands[] = {
        {60, RED}, {48, GREEN}, {36, BLUE}, {24, YELLOW}, {8, SRgba{0, 255, 255, 255}},
    };
    for (const SBand& band : bands)
        EXPECT_TRUE(PixelNear(gl.Pixel(band.pixelX, 20), band.colour)) << band.pixelX;
    // Below the quads, the clear colour; game y grows downwards.
    EXPECT_TRUE(PixelNear(gl.Pixel(32, 60), SRgba{GorvaneCameras::CLEAR_RED, GorvaneCameras::CLEAR_GREEN,
                                                  GorvaneCameras::CLEAR_BLUE, 255}));
}

TEST_F(AppUpdaterRender, TheOverdrawViewAddsALayerForEveryDrawOverAPixel)
{
    // Three nested quads over the top half: the bands at the right are covered once, twice and
    // three times from the left.
    for (int k = 0; k < 3; ++k)
        AddQuad(1 << k, 0.0f, 0.0f, 128.0f - 32.0f * k, 64.0f);
    scene->GetRootObject()->Update(false);
    AppUpdaterTestAccess::LendShaders(*updater, shaders);
    updater->OnDebugKey(CKeyCodes::KEY_DEBUG_OVERDRAW, true);
    updater->Render();
    const int cases[][2] = {{56, 1}, {40, 2}, {8, 3}};
    for (const auto& band : cases)
    {
        const SRgba pixel = gl.Pixel(band[0], 16);
        // A tenth of red a layer over the clear colour.
        EXPECT_NEAR(pixel[0], GorvaneCameras::CLEAR_RED + 25.5f * band[1], 3.0f) << band[0];
    }
}

TEST_F(AppUpdaterRender, TheClippedCameraDrawsOnlyInsideItsScreenFractions)
{
    AddQuad(2, 0.0f, 0.0f, 128.0f, 128.0f);
    scene->GetRootObject()->Update(false);
    // The upper half of the screen.
    updater->GetClippedCamera().SetNormalizedClipping(CAABB(0.0f, 0.0f, 1.0f, 0.5f));
    updater->Render();
    EXPECT_TRUE(PixelNear(gl.Pixel(32, 16), BLUE));
    EXPECT_TRUE(PixelNear(gl.Pixel(32, 48), SRgba{GorvaneCameras::CLEAR_RED, GorvaneCameras::CLEAR_GREEN,
                                                  GorvaneCameras::CLEAR_BLUE, 255}));
}

// Each camera placed elsewhere, as the map's scrolling and a dialog's slide place them: a tap by
// name aims through the camera that draws the object, so the point it finds shows the object.
TEST_F(AppUpdaterRender, ATapByNameLandsOnTheObjectWhereverItsLayersCameraIsPlaced)
{
    GorvaneCameras& cameras = *updater->GetCameras();
    const struct
    {
        CSceneCamera* camera;
        float x;
        float y;
    } placements[] = {
        {&cameras.mBaseCamera, 0.0f, 40.0f},
        {&cameras.mClippedCamera, -30.0f, 0.0f},
        {&cameras.mInterleavedCamera, 30.0f, -30.0f},
        {&cameras.mTopCamera, 0.0f, -36.0f},
    };
    for (const auto& placement : placements)
    {
        placement.camera->transformation.translation = Math::CVector3f(placement.x, placement.y, 0.0f);
        placement.camera->transformation.changed = true;
        placement.camera->UpdateFrustum();
    }
    struct SCase
    {
        const char* name;
        int layer;
        SRgba colour;
    };
    const SCase cases[] = {
        {"base", GorvaneCameras::LAYER_BASE, RED},
        {"clipped", GorvaneCameras::LAYER_CLIPPED, BLUE},
        // Drawn in the interleaved camera's first pass, whose mask the second pass replaces.
        {"interleaved low", GorvaneCameras::LAYER_INTERLEAVED_LOW, GREEN},
        {"interleaved high", GorvaneCameras::LAYER_INTERLEAVED_HIGH, YELLOW},
        {"top", GorvaneCameras::LAYER_TOP, SRgba{0, 255, 255, 255}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A quad of 32 units (16 pixels) in the middle, whose layer is its parent's.
        CSceneObject* layer = resources->AddSceneObject(new CSceneObject(root, -1, 0));
        layer->SetLayerFlags(test.layer);
        CSceneObject* target = AddQuad(test.layer, 48.0f, 48.0f, 80.0f, 80.0f, layer);
        target->SetName(CStringId("Target"));
        scene->GetRootObject()->Update(false);
        updater->Render();

        float x = -1.0f;
        float y = -1.0f;
        const char* refusal = nullptr;
        ASSERT_TRUE(updater->FindTapPoint("Target", x, y, refusal)) << refusal;
        EXPECT_TRUE(PixelNear(gl.Pixel(static_cast<int>(x), static_cast<int>(y)), test.colour)) << x << ", " << y;
        layer->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    }
}

// A tap lands where a player's finger would: in the middle of what the window shows of the
// object (the window is 128 x 128 game units, 64 x 64 pixels), and not at all when nothing of it
// is inside; a picture whose bounds reach millions of units off is tapped on its visible part.
TEST_F(AppUpdaterRender, ATapByNameLandsOnTheObjectsPartInsideTheWindowOrNowhere)
{
    const struct
    {
        const char* name;
        float x0;
        float y0;
        float x1;
        float y1;
        bool tapped;
        float x;
        float y;
    } cases[] = {
        {"Inside", 32.0f, 32.0f, 64.0f, 96.0f, true, 24.0f, 32.0f},
        {"PartlyRight", 96.0f, 0.0f, 192.0f, 32.0f, true, 56.0f, 8.0f},
        {"PartlyAbove", 0.0f, -96.0f, 32.0f, 32.0f, true, 8.0f, 8.0f},
        {"FarReaching", 0.0f, -480000000.0f, 32.0f, 32.0f, true, 8.0f, 8.0f},
        {"Right", 140.0f, 0.0f, 170.0f, 32.0f, false, 0.0f, 0.0f},
        {"Below", 0.0f, 130.0f, 32.0f, 200.0f, false, 0.0f, 0.0f},
        {"AboveLeft", -64.0f, -64.0f, -8.0f, -8.0f, false, 0.0f, 0.0f},
    };
    for (const auto& test : cases)
        AddQuad(1, test.x0, test.y0, test.x1, test.y1)->SetName(CStringId(test.name));
    scene->GetRootObject()->Update(false);
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        float x = -1.0f;
        float y = -1.0f;
        const char* refusal = nullptr;
        ASSERT_EQ(test.tapped, updater->FindTapPoint(test.name, x, y, refusal));
        if (test.tapped)
        {
            EXPECT_FLOAT_EQ(test.x, x);
            EXPECT_FLOAT_EQ(test.y, y);
        }
        else
        {
            EXPECT_STREQ("it is outside the window", refusal);
        }
    }
    const char* refusal = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    EXPECT_FALSE(updater->FindTapPoint("Missing", x, y, refusal));
    EXPECT_STREQ("it is not shown", refusal);
}

// While a dialog holds the input, a touch reaches only the dialog: a tap on an object under it
// is refused (its middle might be one of the dialog's buttons), a tap in the dialog is not.
TEST_F(AppUpdaterRender, ATapByNameOnAnObjectUnderAModalDialogIsRefused)
{
    AddQuad(1, 0.0f, 0.0f, 128.0f, 128.0f)->SetName(CStringId("Behind"));
    CSceneObject* dialog = resources->AddSceneObject(new CSceneObject(root, -1, 0));
    dialog->SetName(CStringId("Dialog"));
    dialog->SetLayerFlags(2);
    AddQuad(2, 32.0f, 32.0f, 96.0f, 96.0f, dialog)->SetName(CStringId("DialogButton"));
    scene->GetRootObject()->Update(false);
    GenericSwitcher::SceneObjectInputManager& input = updater->GetHitTester();
    input.EnableInputForSceneObjectHierarchyOnly(dialog);
    const struct
    {
        const char* name;
        bool tapped;
    } cases[] = {{"Behind", false}, {"Dialog", true}, {"DialogButton", true}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        float x = -1.0f;
        float y = -1.0f;
        const char* refusal = nullptr;
        EXPECT_EQ(test.tapped, updater->FindTapPoint(test.name, x, y, refusal));
        if (!test.tapped)
        {
            EXPECT_STREQ("it is under a modal layer", refusal);
        }
    }
    // Closed, the dialog leaves the screen under it to the player again.
    input.PopSceneObjectHierarchy();
    float x = -1.0f;
    float y = -1.0f;
    const char* refusal = nullptr;
    EXPECT_TRUE(updater->FindTapPoint("Behind", x, y, refusal));
    EXPECT_FLOAT_EQ(32.0f, x);
}

// A name finds the first shown object so named; a path "dialog/part" the part under that dialog,
// though another dialog before it has a part of the same name.
TEST_F(AppUpdaterRender, ABoxIsFoundByNameOrByPathThroughItsParent)
{
    const struct
    {
        const char* dialog;
        float left;
    } dialogs[] = {{"Lower", 0.0f}, {"Upper", 64.0f}};
    for (const auto& dialog : dialogs)
    {
        CSceneObject* parent = resources->AddSceneObject(new CSceneObject(root, -1, 0));
        parent->SetName(CStringId(dialog.dialog));
        parent->SetLayerFlags(1);
        AddQuad(1, dialog.left, 0.0f, dialog.left + 32.0f, 32.0f, parent)->SetName(CStringId("Part"));
    }
    scene->GetRootObject()->Update(false);
    const struct
    {
        const char* name;
        bool found;
        float left;
    } cases[] = {
        {"Part", true, 0.0f},          {"Lower/Part", true, 0.0f},     {"Upper/Part", true, 32.0f},
        {"Missing/Part", false, 0.0f}, {"Upper/Missing", false, 0.0f},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        float box[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
        ASSERT_EQ(test.found, updater->FindScreenBox(test.name, box));
        if (test.found)
        {
            // Game units at half size on the 64 x 64 screen.
            EXPECT_FLOAT_EQ(test.left, box[0]);
            EXPECT_FLOAT_EQ(test.left + 16.0f, box[2]);
        }
    }
}

// A frame that would show what the last one showed is not drawn; the first change after it is,
// whether it moves a sprite (as a tween does), changes a texture's pixels, resizes, or is a
// touch or a key; after the change has been drawn the frames are idle again.
TEST_F(AppUpdaterRender, AnIdleFrameIsNotDrawnAndTheFirstChangeIs)
{
    CSceneObject* quad = AddQuad(1, 0.0f, 0.0f, 64.0f, 128.0f);
    CTimer frame;
    frame.Advance(1.0f / 60.0f);
    updater->Update(frame);
    EXPECT_TRUE(updater->NeedsRender());
    updater->Render();
    for (int i = 0; i < 3; ++i)
    {
        updater->Update(frame);
        EXPECT_FALSE(updater->NeedsRender()) << i;
    }

    const struct
    {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"sprite moved",
         [quad]
         {
             quad->GetTransformation().translation.x = 64.0f;
             quad->GetTransformation().changed = true;
         }},
        {"texture pixels", [this] { SolidTexture(GREEN); }},
        {"new size", [this] { updater->UpdateProjection(Math::CVector2i(128, 128), Math::CVector2i(64, 64)); }},
        {"touch", [this] { updater->OnTouch(CAppTouch()); }},
        {"key", [this] { updater->OnKey(CKeyCodes::KEY_BACK, true); }},
    };
    for (const auto& test : cases)
    {
        test.change();
        updater->Update(frame);
        EXPECT_TRUE(updater->NeedsRender()) << test.what;
        updater->Render();
        updater->Update(frame);
        EXPECT_FALSE(updater->NeedsRender()) << test.what;
    }
    // The moved sprite was drawn where it went.
    EXPECT_TRUE(PixelNear(gl.Pixel(48, 32), RED));
    EXPECT_TRUE(PixelNear(gl.Pixel(16, 32), SRgba{GorvaneCameras::CLEAR_RED, GorvaneCameras::CLEAR_GREEN,
                                                  GorvaneCameras::CLEAR_BLUE, 255}));

    // A frame drawn without the question asked after its update leaves the picture unknown.
    updater->Update(frame);
    updater->Render();
    updater->Update(frame);
    EXPECT_TRUE(updater->NeedsRender());
}
