// The bundle's demo scene laid out for a portrait and a landscape screen and animated over a
// fixed number of frames, as the application drives a screen: layout rules from its layout
// file, animation tracks from the "Animations" tag over the bundle's animation list, and each
// frame the clocks, the poses and the world transforms in that order. The frames are left in
// the build folder's screenshots/ for a person to look at.
#include "core/animation/CSceneObjectAnimationLoader.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CTransformationAnimationFilesLoader.h"
#include "core/animation/CTransformationAnimations.h"
#include "core/gl/COglContext.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/io/CLocatedPath.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/layout/CLayoutsUtil.h"
#include "core/layout/CSceneObjectLayouts.h"
#include "core/layout/CSceneObjectLayoutsLoader.h"
#include "core/mesh/CModelCache.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLTestContext.h"
#include "coretest/LogCapture.h"
#include "coretest/ProgressClockTag.h"
#include "coretest/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Colours of tools/assets/make_ui_atlas.py.
const SRgba BUTTON = {230, 120, 30, 255};
const SRgba FRAME_BORDER = {40, 80, 200, 255};
const SRgba FRAME_INSIDE = {220, 230, 250, 255};
const SRgba ARROW_TOP = {220, 40, 40, 255};
const SRgba ARROW_BOTTOM = {240, 220, 40, 255};
const SRgba BADGE = {150, 60, 200, 255};
const SRgba TILE = {40, 200, 210, 255};
const SRgba BACKGROUND = {0, 0, 0, 255};

const int FRAMES = 90;
const float FRAME_TIME = 1.0f / 60.0f;

struct SBox
{
    const char* name;
    float x;
    float y;
    float width;
    float height;
};

struct SSpot
{
    const char* name;
    float fx;
    float fy;
    SRgba colour;
};

struct SScreen
{
    const char* screenshot;
    int width;
    int height;
    // Where the laid-out and animated objects stand, in pixels from the top left.
    std::vector<SBox> boxes;
    std::vector<SSpot> spots;
    // Pixels that show the background: where hidden objects or objects before they moved were.
    std::vector<std::pair<int, int>> empty;
};

// Rotated and pulsing boxes are measured after float rounding; a pixel either way is fine.
const float TOLERANCE = 1.0f;

SScreen Portrait()
{
    return SScreen{
        "demo_layout_portrait",
        320,
        480,
        {
            // Across the bottom, 24 high.
            {"layout_bar", 0, 456, 320, 24},
            // Half the width from a 160-wide design: scale 1.
            {"layout_panel", 80, 288, 160, 96},
            // At the middle of the panel's design size.
            {"layout_panel_badge", 144, 320, 32, 32},
            {"portrait_only", 16, 200, 32, 32},
            // Slid 100 to the right of its authored x, at 82 % of the height.
            {"slide_button", 116, 393.6f, 64, 32},
            // A quarter turn: 24 x 40 stands 40 x 24.
            {"turn_arrow", 116, 204, 40, 24},
            // Half way through its second pulse: one and a half times its size.
            {"pulse_badge", 240, 192, 48, 48},
        },
        {
            {"layout_bar", 0.5f, 0.5f, FRAME_INSIDE},
            {"layout_bar", 0.5f, 0.95f, FRAME_BORDER},
            {"layout_panel", 0.1f, 0.5f, FRAME_INSIDE},
            {"layout_panel_badge", 0.5f, 0.6f, BADGE},
            {"portrait_only", 0.5f, 0.5f, TILE},
            {"slide_button", 0.5f, 0.5f, BUTTON},
            {"turn_arrow", 0.8f, 0.5f, ARROW_TOP},
            {"turn_arrow", 0.2f, 0.5f, ARROW_BOTTOM},
            {"pulse_badge", 0.5f, 0.6f, BADGE},
        },
        // Where the button stood before it slid.
        {{48, 409}},
    };
}

SScreen Landscape()
{
    return SScreen{
        "demo_layout_landscape",
        480,
        320,
        {
            {"layout_bar", 0, 296, 480, 24},
            // 30 % of 480 from the 160-wide design: scale 0.9, at 68 % and 10 %.
            {"layout_panel", 326.4f, 32, 144, 86.4f},
            {"layout_panel_badge", 384, 60.8f, 28.8f, 28.8f},
            // Half the width, then 100 further; 62 % of the height.
            {"slide_button", 340, 198.4f, 64, 32},
            {"turn_arrow", 116, 204, 40, 24},
            {"pulse_badge", 240, 192, 48, 48},
        },
        {
            {"layout_bar", 0.5f, 0.5f, FRAME_INSIDE},
            {"layout_panel", 0.1f, 0.5f, FRAME_INSIDE},
            {"layout_panel_badge", 0.5f, 0.6f, BADGE},
            {"slide_button", 0.5f, 0.5f, BUTTON},
            {"turn_arrow", 0.8f, 0.5f, ARROW_TOP},
            {"pulse_badge", 0.5f, 0.6f, BADGE},
        },
        // The tile hidden in landscape, and the slide's start at 240.
        {{32, 216}, {298, 214}},
    };
}

class DemoLayout : public ::testing::TestWithParam<SScreen>
{
protected:
    DemoLayout() : gl(GetParam().width, GetParam().height) {}

    void SetUp() override
    {
        ASSERT_TRUE(gl.IsReady()) << "no headless OpenGL ES 2.0 context";
        // Scenes name files from the project root ("res/..."), the shader list from res/.
        locator.AddPath((std::string(GRELL_SOURCE_DIR) + "/").c_str());
        locator.AddPath((std::string(GRELL_RES_DIR) + "/").c_str());
        context = new COglContext(OPENGL_ES_2_0);
        shaders = new CShaders(context, &locator);
        ASSERT_TRUE(CShadersLoader::Load(*shaders, (std::string(GRELL_RES_DIR) + "/shaders.xml").c_str()));
        textures = new CTextureManager(context, CTextureManager::TEXTURE_RESOLUTION_FULL, true);
        renderer = new CCachingShaderMeshRenderer(shaders->GetShaderProgram(CStringId("TextureColor")), false);
        scene = new CScene(shaders->GetShaderProgram(CStringId("Color")), true, false, 288, 2048);
        resources = new CSceneResources();
    }

    void TearDown() override
    {
        delete resources;
        delete scene;
        delete renderer;
        delete textures;
        delete shaders;
        delete context;
    }

    const CAABB3D& WorldBox(const char* name)
    {
        static const CAABB3D none;
        const CSceneObject* object = resources->GetSceneObject(CStringId(name));
        return object != nullptr ? object->GetWorldBoundingBox() : none;
    }

    SRgba At(const char* name, float fx, float fy)
    {
        const CAABB3D& box = WorldBox(name);
        return gl.Pixel(static_cast<int>(box.minX + fx * (box.maxX - box.minX)),
                        static_cast<int>(box.minY + fy * (box.maxY - box.minY)));
    }

    GLTestContext gl;
    CMultiPathFileLocator locator;
    COglContext* context = nullptr;
    CShaders* shaders = nullptr;
    CTextureManager* textures = nullptr;
    CCachingShaderMeshRenderer* renderer = nullptr;
    CScene* scene = nullptr;
    CSceneResources* resources = nullptr;
};
} // namespace

TEST_P(DemoLayout, LaidOutAndAnimatedObjectsStandWhereTheirRulesAndTracksPutThem)
{
    const SScreen& screen = GetParam();
    LogCapture log;
    CAtlases atlases;
    ASSERT_TRUE(CAtlasesLoader::LoadAtlases(&atlases, "res/atlases.xml", locator));
    CTransformationAnimations animations;
    const CLocatedPath list(&locator, "res/animations.xml");
    ASSERT_TRUE(CTransformationAnimationFilesLoader::Load(animations, list.Get(), &locator));
    CSceneObjectLayouts layouts;
    const CLocatedPath layoutPath(&locator, "res/scenes/demo_layout.xml");
    ASSERT_TRUE(CSceneObjectLayoutsLoader::LoadLayouts(&layouts, layoutPath.Get()));

    CModelCache models;
    CSceneLoader loader(textures, shaders, &locator, &models, &atlases);
    ProgressClockTag clockTag(&atlases, textures, &locator);
    CSceneObjectAnimationLoader animationsTag(&animations);
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("ProgressClock"), &clockTag));
    loader.objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Animations"), &animationsTag));
    const CLocatedPath scenePath(&locator, "res/scenes/demo.xml");
    loader.Load(*resources, scenePath.Get(), scene->GetRootObject());
    CSceneObject* demo = resources->GetSceneObject(CStringId("demo"));
    ASSERT_NE(demo, nullptr);

    // Laid out first for the other orientation, as after a turn of the device, then for this one.
    const Math::CVector2f size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    CLayoutsUtil::ApplyDefaultLayouts(&layouts, demo, Math::CVector2f(size.y, size.x));
    CLayoutsUtil::ApplyDefaultLayouts(&layouts, demo, size);
    CSceneObject* root = scene->GetRootObject();
    for (int frame = 0; frame < FRAMES; ++frame)
    {
        CSceneObjectAnimations::Update(root, FRAME_TIME);
        CSceneObjectAnimations::UpdateTransformation(root);
        root->Update(false);
    }
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();

    // One unit per pixel, y downwards as the scene is laid out.
    CSceneCamera camera(-1, SRectangle{0, 0, screen.width, screen.height}, true, CColorf::Black, true, 1.0f);
    camera.projection.Ortho(0.0f, size.x, size.y, 0.0f, -100.0f, 100.0f);
    camera.UpdateFrustum();
    scene->Render(renderer, 0.0f, &camera, false, nullptr);
    EXPECT_FALSE(Screenshot::Save(screen.screenshot, gl).empty());

    for (const SBox& b : screen.boxes)
    {
        SCOPED_TRACE(b.name);
        const CAABB3D& box = WorldBox(b.name);
        EXPECT_NEAR(box.minX, b.x, TOLERANCE);
        EXPECT_NEAR(box.minY, b.y, TOLERANCE);
        EXPECT_NEAR(box.maxX - box.minX, b.width, TOLERANCE);
        EXPECT_NEAR(box.maxY - box.minY, b.height, TOLERANCE);
    }
    for (const SSpot& spot : screen.spots)
    {
        EXPECT_TRUE(PixelNear(At(spot.name, spot.fx, spot.fy), spot.colour, 2))
            << spot.name << " at " << spot.fx << ", " << spot.fy;
    }
    for (const std::pair<int, int>& pixel : screen.empty)
    {
        EXPECT_TRUE(PixelNear(gl.Pixel(pixel.first, pixel.second), BACKGROUND)) << pixel.first << ", " << pixel.second;
    }
    const bool landscape = screen.width > screen.height;
    EXPECT_EQ(resources->GetSceneObject(CStringId("portrait_only"))->GetVisibility(),
              landscape ? CSceneObject::VISIBILITY_NEVER : CSceneObject::VISIBILITY_INHERIT);
}

INSTANTIATE_TEST_SUITE_P(Screens, DemoLayout, ::testing::Values(Portrait(), Landscape()),
                         [](const ::testing::TestParamInfo<SScreen>& info)
                         { return info.param.width > info.param.height ? "Landscape" : "Portrait"; });
