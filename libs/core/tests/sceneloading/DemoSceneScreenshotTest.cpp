// The bundle's demo scene loaded as the application loads scenes (real textures, the atlas
// list, an import), drawn headless and checked pixel by pixel. The frame is left in the build
// folder's screenshots/ for a person to look at.
#include "core/gl/COglContext.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/io/CLocatedPath.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/localization/CLanguageCodeFileEndings.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/localization/CLocalizationTableLoader.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CModelCache.h"
#include "core/platform/CFileFolders.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/text/CFonts.h"
#include "core/text/CFontsLoader.h"
#include "core/text/CSceneObjectText.h"
#include "core/text/CTextMeshLoader.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLTestContext.h"
#include "coretest/LogCapture.h"
#include "coretest/ProgressClockTag.h"
#include "coretest/Screenshot.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const int WIDTH = 320;
const int HEIGHT = 240;

// Colours of tools/assets/make_ui_atlas.py.
const SRgba BUTTON = {230, 120, 30, 255};
const SRgba BUTTON_EDGE = {150, 70, 10, 255};
const SRgba FRAME_BORDER = {40, 80, 200, 255};
const SRgba FRAME_INSIDE = {220, 230, 250, 255};
const SRgba CLOCK = {40, 180, 80, 255};
const SRgba ARROW_TOP = {220, 40, 40, 255};
const SRgba ARROW_BOTTOM = {240, 220, 40, 255};
const SRgba BADGE = {150, 60, 200, 255};
const SRgba BADGE_BAND = {250, 250, 250, 255};
const SRgba TILE = {40, 200, 210, 255};
const SRgba BACKGROUND = {0, 0, 0, 255};
const int FRAME_INSET = 6;

class DemoScene : public ::testing::Test
{
protected:
    DemoScene() : gl(WIDTH, HEIGHT) {}

    void SetUp() override
    {
        ASSERT_TRUE(gl.IsReady()) << "no headless OpenGL ES 2.0 context";
        // Scenes name files from the project root ("res/..."), the shader list from res/.
        locator.AddPath((std::string(GRELL_SOURCE_DIR) + "/").c_str());
        locator.AddPath((std::string(GRELL_RES_DIR) + "/").c_str());
        context = new COglContext(OPENGL_ES_2_0);
        shaders = new CShaders(context, &locator);
        ASSERT_TRUE(CShadersLoader::Load(*shaders, (std::string(GRELL_RES_DIR) + "/shaders.xml").c_str()));
        // As the application makes it: opaque pictures are converted, these keep their alpha.
        textures = new CTextureManager(context, CTextureManager::TEXTURE_RESOLUTION_FULL, true);
        renderer = new CCachingShaderMeshRenderer(shaders->GetShaderProgram(CStringId("TextureColor")), false);
        scene = new CScene(shaders->GetShaderProgram(CStringId("Color")), true, false, 288, 2048);
        resources = new CSceneResources();
        // The application's text tag: the bundle's fonts, the English tables, "American" as the
        // default font and no styles.
        CFileFolders::SetBundleDirectory((std::string(GRELL_RES_DIR) + "/").c_str());
        int debugLanguage = -1;
        CLocalizationTableLoader::Load(localization, endings, "res/languages.xml", "en", debugLanguage);
        fonts = new CFonts(textures, shaders, &locator);
        CFontsLoader::Load(*fonts, "res/fonts.xml");
        textTag = new CTextMeshLoader(fonts, CStringId("American"), &localization, nullptr);
    }

    void TearDown() override
    {
        delete resources;
        delete textTag;
        delete fonts;
        CFileFolders::SetBundleDirectory(nullptr);
        delete scene;
        delete renderer;
        delete textures;
        delete shaders;
        delete context;
    }

    // The object's box on screen, in whole pixels.
    SRectangle BoxOf(const char* name)
    {
        const CSceneObject* object = resources->GetSceneObject(CStringId(name));
        if (object == nullptr)
            return SRectangle{0, 0, 0, 0};
        const CAABB3D& box = object->GetWorldBoundingBox();
        return SRectangle{static_cast<int>(box.minX), static_cast<int>(box.minY), static_cast<int>(box.maxX - box.minX),
                          static_cast<int>(box.maxY - box.minY)};
    }

    SRgba At(const SRectangle& box, float fx, float fy)
    {
        return gl.Pixel(box.x + static_cast<int>(fx * static_cast<float>(box.width)),
                        box.y + static_cast<int>(fy * static_cast<float>(box.height)));
    }

    // How many pixels from (x, y) on, stepping by (dx, dy), show the colour.
    int RunOf(const std::vector<uint8_t>& pixels, int x, int y, int dx, int dy, const SRgba& colour)
    {
        int run = 0;
        for (; x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT; x += dx, y += dy, ++run)
        {
            const size_t offset = (static_cast<size_t>(y) * WIDTH + x) * 4;
            const SRgba pixel = {pixels[offset], pixels[offset + 1], pixels[offset + 2], pixels[offset + 3]};
            if (!PixelNear(pixel, colour, 8))
                break;
        }
        return run;
    }

    // A text pixel: the text's pure colour, at least half covered, over the black background.
    static bool IsTextColour(const uint8_t* pixel, const SRgba& colour)
    {
        for (int c = 0; c < 3; ++c)
        {
            if (colour[static_cast<size_t>(c)] > 0 ? pixel[c] <= 128 : pixel[c] >= 16)
                return false;
        }
        return true;
    }

    GLTestContext gl;
    CMultiPathFileLocator locator;
    COglContext* context = nullptr;
    CShaders* shaders = nullptr;
    CTextureManager* textures = nullptr;
    CCachingShaderMeshRenderer* renderer = nullptr;
    CScene* scene = nullptr;
    CSceneResources* resources = nullptr;
    CLocalizationSystem localization{64};
    CLanguageCodeFileEndings endings;
    CFonts* fonts = nullptr;
    CTextMeshLoader* textTag = nullptr;
};
} // namespace

TEST_F(DemoScene, SpritesPanelsAndTheClockShowTheirPicturesWhereTheSceneSays)
{
    LogCapture log;
    CAtlases atlases;
    ASSERT_TRUE(CAtlasesLoader::LoadAtlases(&atlases, "res/atlases.xml", locator));
    CModelCache models;
    CSceneLoader loader(textures, shaders, &locator, &models, &atlases);
    ProgressClockTag clockTag(&atlases, textures, &locator);
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("ProgressClock"), &clockTag));
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Text"), textTag));

    const CLocatedPath path(&locator, "res/scenes/demo.xml");
    loader.Load(*resources, path.Get(), scene->GetRootObject());
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
    ASSERT_NE(resources->GetSceneObject(CStringId("demo")), nullptr);
    scene->GetRootObject()->Update(false);

    // One unit per pixel, y downwards as the scene is laid out.
    CSceneCamera camera(-1, SRectangle{0, 0, WIDTH, HEIGHT}, true, CColorf::Black, true, 1.0f);
    camera.projection.Ortho(0.0f, WIDTH, HEIGHT, 0.0f, -100.0f, 100.0f);
    camera.UpdateFrustum();
    scene->Render(renderer, 0.0f, &camera, false, nullptr);
    EXPECT_FALSE(Screenshot::Save("demo_scene", gl).empty());

    struct SBox
    {
        const char* name;
        SRectangle expected;
    };
    const SBox boxes[] = {
        {"button", {16, 16, 64, 32}},
        // Stored turned in the atlas, drawn upright.
        {"arrow", {96, 16, 24, 40}},
        {"badge", {136, 20, 32, 32}},
        {"tile", {184, 20, 32, 32}},
        {"panel_small", {16, 80, 64, 48}},
        {"panel_large", {96, 80, 160, 96}},
        // Centred on its object at the picture's untrimmed size.
        {"clock", {264, 104, 48, 48}},
        // From the imported file.
        {"badge_flipped", {232, 20, 32, 32}},
    };
    for (const SBox& b : boxes)
    {
        SCOPED_TRACE(b.name);
        const SRectangle box = BoxOf(b.name);
        EXPECT_EQ(box.x, b.expected.x);
        EXPECT_EQ(box.y, b.expected.y);
        EXPECT_EQ(box.width, b.expected.width);
        EXPECT_EQ(box.height, b.expected.height);
    }

    struct SSpot
    {
        const char* name;
        float fx;
        float fy;
        SRgba colour;
    };
    const SSpot spots[] = {
        {"button", 0.5f, 0.5f, BUTTON},
        {"button", 0.02f, 0.5f, BUTTON_EDGE},
        {"arrow", 0.5f, 0.25f, ARROW_TOP},
        {"arrow", 0.5f, 0.75f, ARROW_BOTTOM},
        {"badge", 0.5f, 0.1f, BADGE_BAND},
        {"badge", 0.5f, 0.6f, BADGE},
        {"badge_flipped", 0.5f, 0.9f, BADGE_BAND},
        {"badge_flipped", 0.5f, 0.4f, BADGE},
        {"tile", 0.5f, 0.5f, TILE},
        {"panel_small", 0.5f, 0.5f, FRAME_INSIDE},
        {"panel_large", 0.5f, 0.5f, FRAME_INSIDE},
        {"panel_large", 0.01f, 0.5f, FRAME_BORDER},
        // The clock's open quarter is the one from the top towards the right.
        {"clock", 0.75f, 0.25f, BACKGROUND},
        {"clock", 0.75f, 0.75f, CLOCK},
        {"clock", 0.25f, 0.75f, CLOCK},
        {"clock", 0.25f, 0.25f, CLOCK},
    };
    for (const SSpot& spot : spots)
    {
        EXPECT_TRUE(PixelNear(At(BoxOf(spot.name), spot.fx, spot.fy), spot.colour, 2))
            << spot.name << " at " << spot.fx << ", " << spot.fy;
    }
    EXPECT_TRUE(PixelNear(gl.Pixel(4, 4), BACKGROUND));

    // The border keeps its width on every side at both sizes; only the middle stretches.
    const std::vector<uint8_t> pixels = gl.ReadPixels();
    for (const char* name : {"panel_small", "panel_large"})
    {
        SCOPED_TRACE(name);
        const SRectangle box = BoxOf(name);
        const int midX = box.x + box.width / 2;
        const int midY = box.y + box.height / 2;
        EXPECT_EQ(RunOf(pixels, box.x, midY, 1, 0, FRAME_BORDER), FRAME_INSET);
        EXPECT_EQ(RunOf(pixels, box.x + box.width - 1, midY, -1, 0, FRAME_BORDER), FRAME_INSET);
        EXPECT_EQ(RunOf(pixels, midX, box.y, 0, 1, FRAME_BORDER), FRAME_INSET);
        EXPECT_EQ(RunOf(pixels, midX, box.y + box.height - 1, 0, -1, FRAME_BORDER), FRAME_INSET);
    }

    // The texts: each in the region the scene gives it, its colour inside its box and nowhere else.
    struct SText
    {
        const char* name;
        SRectangle region;
        int minWidth;
        SRgba colour;
    };
    const SText texts[] = {
        // Centred on x = 160; a bitmap text's baseline is at its object's y.
        {"title", {124, 184, 72, 24}, 48, {255, 0, 0, 255}},
        {"lives", {14, 216, 64, 20}, 48, {0, 255, 0, 255}},
        // The Unicode and system fonts' tops are at their objects' y.
        {"welcome", {80, 214, 124, 24}, 100, {0, 255, 255, 255}},
        {"score", {208, 214, 80, 24}, 56, {255, 255, 0, 255}},
    };
    for (const SText& t : texts)
    {
        SCOPED_TRACE(t.name);
        const SRectangle box = BoxOf(t.name);
        EXPECT_GE(box.x, t.region.x);
        EXPECT_GE(box.y, t.region.y);
        EXPECT_LE(box.x + box.width, t.region.x + t.region.width);
        EXPECT_LE(box.y + box.height, t.region.y + t.region.height);
        EXPECT_GE(box.width, t.minWidth);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < HEIGHT; ++y)
        {
            for (int x = 0; x < WIDTH; ++x)
            {
                if (!IsTextColour(&pixels[(static_cast<size_t>(y) * WIDTH + x) * 4], t.colour))
                    continue;
                const bool within =
                    x >= box.x - 1 && x <= box.x + box.width + 1 && y >= box.y - 1 && y <= box.y + box.height + 1;
                ++(within ? inside : outside);
            }
        }
        EXPECT_GT(inside, 40);
        EXPECT_EQ(outside, 0);
    }
    // The localized words with their parameters: quads of the bitmap texts' glyphs, the strings
    // the volatile fonts keep for reprinting.
    EXPECT_EQ(resources->GetSceneObject(CStringId("title"))->GetMesh()->GetData()->GetVertexCount(), 4 * 5);
    EXPECT_EQ(resources->GetSceneObject(CStringId("lives"))->GetMesh()->GetData()->GetVertexCount(), 4 * 6);
    EXPECT_STREQ(resources->GetSceneObject(CStringId("welcome"))->GetComponent<CSceneObjectText>()->GetPrintedText(),
                 "Welcome, Anna!");
    EXPECT_STREQ(resources->GetSceneObject(CStringId("score"))->GetComponent<CSceneObjectText>()->GetPrintedText(),
                 "Score: 42");
}
