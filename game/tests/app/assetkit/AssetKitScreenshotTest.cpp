// The fixture scene of tools/assets/make_assetkit_scene.py, which uses every asset-kit tag,
// loaded with the tags registered as the application registers them, drawn headless and checked
// pixel by pixel. The frame is left in the build folder's screenshots/ for a person to look at.
#include "app/CoreSystems.h"
#include "app/SpriteTemplates.h"
#include "app/assetkit/CSceneObjectProgressClock.h"
#include "app/assetkit/EffectSceneObjectComponent.h"
#include "app/assetkit/EffectSceneObjectLoader.h"
#include "app/assetkit/LeftRightPanelLoader.h"
#include "app/assetkit/MultiSpriteLoader.h"
#include "app/assetkit/MultiSpriteSceneObjectComponent.h"
#include "app/assetkit/ProgressClockLoader.h"
#include "app/assetkit/TopBottomPanelLoader.h"
#include "app/assetkit/TutorialMeshContoursLoader.h"
#include "app/assetkit/TutorialPieceMeshLoader.h"
#include "core/gl/COglContext.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/io/CLocatedPath.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CModelCache.h"
#include "core/platform/CFileFolders.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CAtlasLoader.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLTestContext.h"
#include "coretest/LogCapture.h"
#include "coretest/Screenshot.h"
#include "coretest/TestData.h"

#include <gtest/gtest.h>

namespace
{
// The GL context and the camera's projection both use this size. If they differed, a scene unit
// would no longer be one pixel and the expected boxes and spots would not match the frame.
const int WIDTH = 320;
const int HEIGHT = 240;

// Colours of tools/assets/make_assetkit_scene.py.
const SRgba BAR_END = {200, 40, 40, 255};
const SRgba BAR_MIDDLE = {40, 80, 220, 255};
const SRgba COLUMN_CAP = {150, 60, 200, 255};
const SRgba COLUMN_MIDDLE = {240, 220, 40, 255};
const SRgba TOGGLE_OFF = {230, 120, 30, 255};
const SRgba CLOCK = {40, 200, 210, 255};
const SRgba PIECE = {220, 40, 160, 255};
// The camera is given black as its colour. No picture colour above is black, so a black spot shows
// that nothing was drawn there.
const SRgba BACKGROUND = {0, 0, 0, 255};

// Builds the rendering chain by hand around a headless context. The objects are raw pointers, so
// that TearDown can set the order in which they go.
class AssetKitScreenshot : public ::testing::Test
{
protected:
    AssetKitScreenshot() : gl(WIDTH, HEIGHT) {}

    void SetUp() override
    {
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs. The
        // pointers that were not reached are still null, and deleting null does nothing.
        ASSERT_TRUE(gl.IsReady()) << "no headless OpenGL ES 2.0 context";
        // The scene names its files from the test data folder; tutorial files are read through
        // the bundle folder.
        locator.AddPath((std::string(GRELL_TEST_DATA_DIR) + "/").c_str());
        locator.AddPath((std::string(GRELL_RES_DIR) + "/").c_str());
        CFileFolders::SetBundleDirectory((std::string(GRELL_TEST_DATA_DIR) + "/res/").c_str());
        // Each step uses the ones before it: shaders and textures take the context, and the
        // renderer and the scene ask for shader programs by name, so the shader list has to be
        // loaded before them.
        context = new COglContext(OPENGL_ES_2_0);
        shaders = new CShaders(context, &locator);
        ASSERT_TRUE(CShadersLoader::Load(*shaders, (std::string(GRELL_RES_DIR) + "/shaders.xml").c_str()));
        textures = new CTextureManager(context, CTextureManager::TEXTURE_RESOLUTION_FULL, true);
        renderer = new CCachingShaderMeshRenderer(shaders->GetShaderProgram(CStringId("TextureColor")), false);
        scene = new CScene(shaders->GetShaderProgram(CStringId("Color")), true, false, 288, 2048);
        // The templates look pictures up in atlases, so the atlas is loaded before they are made
        // and long before a tag names a picture.
        ASSERT_TRUE(CAtlasLoader::LoadAtlas(&atlases, "res/assetkit/kit.xml", locator));
        templates = new SpriteTemplates(textures, &locator, &atlases);
        // Only the systems that the tag loaders of this test need are filled in.
        CoreSystems::SSystems given;
        given.spriteTemplates = templates;
        given.atlases = &atlases;
        given.fileLocator = &locator;
        systems = new CoreSystems(given);
    }

    void TearDown() override
    {
        // The resources go first, because the scene objects in them hang below the scene's root
        // and use the textures. The rest goes in the reverse order of its creation, with the GL
        // context last, since shaders and textures were made with it.
        delete resources;
        delete systems;
        delete templates;
        delete scene;
        delete renderer;
        delete textures;
        delete shaders;
        delete context;
        // The bundle directory is static state, so it is reset to keep this test's folder from
        // leaking into the tests that run after it.
        CFileFolders::SetBundleDirectory(nullptr);
    }

    CSceneObject* Find(const char* name) { return resources->GetSceneObject(CStringId(name)); }

    // The object's box on screen, in whole pixels.
    SRectangle BoxOf(const char* name)
    {
        const CSceneObject* object = Find(name);
        // A missing object gives an empty box, so the comparison fails with the object's name in
        // the trace instead of crashing.
        if (object == nullptr)
            return SRectangle{0, 0, 0, 0};
        const CAABB3D& box = object->GetWorldBoundingBox();
        // The casts cut off fractions, so 15.9 would become 15. The scene is laid out on whole
        // pixels, which is why the sizes can be compared exactly.
        return SRectangle{static_cast<int>(box.minX), static_cast<int>(box.minY), static_cast<int>(box.maxX - box.minX),
                          static_cast<int>(box.maxY - box.minY)};
    }

    // Declared first, so the headless context exists before the other members and is destroyed
    // after them.
    GLTestContext gl;
    CMultiPathFileLocator locator;
    COglContext* context = nullptr;
    CShaders* shaders = nullptr;
    CTextureManager* textures = nullptr;
    CCachingShaderMeshRenderer* renderer = nullptr;
    CScene* scene = nullptr;
    CAtlases atlases;
    SpriteTemplates* templates = nullptr;
    CoreSystems* systems = nullptr;
    // Made together with the fixture rather than in SetUp, so TearDown has it to delete even when
    // SetUp stops early.
    CSceneResources* resources = new CSceneResources();
};
} // namespace

// Checks the scene in three passes: components and mesh sizes right after loading, then the world
// boxes, then single pixels of the drawn frame. A failure in an early pass points at a tag loader,
// while one in the last alone points at drawing.
TEST_F(AssetKitScreenshot, PanelsSwitchedSpriteClockAndPieceShowWhereTheSceneSays)
{
    // Capturing starts before the loaders are made, so a message logged by any of them during the
    // load fails the test.
    LogCapture log;
    CModelCache models;
    CSceneLoader loader(textures, shaders, &locator, &models, &atlases);
    // As the application registers them: the tutorial tags on objects, the others in meshes.
    TutorialPieceMeshLoader pieceTag;
    TutorialMeshContoursLoader contoursTag;
    TopBottomPanelLoader columnTag(systems);
    LeftRightPanelLoader barTag(systems);
    MultiSpriteLoader multiSpriteTag(systems);
    EffectSceneObjectLoader effectTag(systems);
    // The clock's loader takes the same five parts as the scene loader itself, unlike the other
    // mesh tags, which take the core systems.
    ProgressClockLoader clockTag(textures, shaders, &locator, &models, &atlases);
    loader.objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialPieceMesh"), &pieceTag));
    loader.objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialMeshContours"), &contoursTag));
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TopBottomPanel"), &columnTag));
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("LeftRightPanel"), &barTag));
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("MultiSprite"), &multiSpriteTag));
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Effect"), &effectTag));
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("ProgressClock"), &clockTag));

    const CLocatedPath path(&locator, "res/assetkit/scene.xml");
    // Loading below the scene's root is what lets the later Update and Render calls reach the
    // objects.
    loader.Load(*resources, path.Get(), scene->GetRootObject());
    // The streamed front() is evaluated only when the check fails, which means that there is at
    // least one message to show.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();

    // Every tag left its mark on its object.
    ASSERT_NE(Find("toggle"), nullptr);
    MultiSpriteSceneObjectComponent* toggle = Find("toggle")->GetComponent<MultiSpriteSceneObjectComponent>();
    ASSERT_NE(toggle, nullptr);
    // The switch has to come before the update and the render, because the expected box and the
    // pixels below are those of the "off" picture.
    toggle->SetSpriteGroup(CStringId("off"));
    ASSERT_NE(Find("clock"), nullptr);
    EXPECT_NE(Find("clock")->GetComponent<CSceneObjectProgressClock>(), nullptr);
    ASSERT_NE(Find("sparkle"), nullptr);
    EXPECT_NE(Find("sparkle")->GetComponent<EffectSceneObjectComponent>(), nullptr);
    ASSERT_NE(Find("piece"), nullptr);
    ASSERT_NE(Find("piece")->GetMesh(), nullptr);
    // Six indices are two triangles, so the piece is a single quad.
    EXPECT_EQ(Find("piece")->GetMesh()->GetData()->GetIndexCount(), 6);
    ASSERT_NE(Find("outline"), nullptr);
    // The outline's mesh is looked for on a child object that the tag adds, not on the object that
    // carries the tag.
    ASSERT_EQ(Find("outline")->GetNumChildren(), 1);
    EXPECT_EQ(Find("outline")->GetChild(0)->GetMesh()->GetData()->GetVertexCount(), 4);

    scene->GetRootObject()->Update(false);
    // One unit per pixel, y downwards as the scene is laid out.
    CSceneCamera camera(-1, SRectangle{0, 0, WIDTH, HEIGHT}, true, CColorf::Black, true, 1.0f);
    camera.projection.Ortho(0.0f, WIDTH, HEIGHT, 0.0f, -100.0f, 100.0f);
    // The projection was replaced after the camera was constructed, so the frustum has to be
    // worked out again from the new one before rendering.
    camera.UpdateFrustum();
    scene->Render(renderer, 0.0f, &camera, false, nullptr);
    EXPECT_FALSE(Screenshot::Save("assetkit_scene", gl).empty());

    struct SBox
    {
        const char* name;
        SRectangle expected;
    };
    // Each box is x, y, width and height, with y counted from the top.
    const SBox boxes[] = {
        // 8 + 13 × 8 + 8 = 120 along the stretched axis.
        {"bar", {16, 16, 120, 24}},
        {"column", {200, 16, 24, 96}},
        // The "off" picture at scale 2.
        {"toggle", {16, 80, 32, 32}},
        // Centred on its object; only the filled quarter has a mesh.
        {"clock", {100, 80, 24, 24}},
        {"piece", {140, 80, 32, 32}},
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
        int x;
        int y;
        SRgba colour;
    };
    // The bar spans x 16 to 136 with ends 8 wide, so 20 and 131 fall in the ends, 28 and 124 in
    // the first and last middle tile, and 76 in a tile between them. The clock's centre is (100,
    // 104), the lower left corner of its mesh's box; its four spots lie 12 pixels from that centre
    // in each direction, one in each quarter.
    const SSpot spots[] = {
        // The bar: its ends keep their width, the middle repeats between them.
        {20, 28, BAR_END},
        {131, 28, BAR_END},
        {28, 28, BAR_MIDDLE},
        {76, 28, BAR_MIDDLE},
        {124, 28, BAR_MIDDLE},
        // The column, the same along y.
        {212, 20, COLUMN_CAP},
        {212, 107, COLUMN_CAP},
        {212, 40, COLUMN_MIDDLE},
        {212, 98, COLUMN_MIDDLE},
        // The toggle shows its "off" look.
        {32, 96, TOGGLE_OFF},
        {18, 82, TOGGLE_OFF},
        // A quarter of the clock is filled: the one from the top towards the right.
        {112, 92, CLOCK},
        {88, 92, BACKGROUND},
        {88, 116, BACKGROUND},
        {112, 116, BACKGROUND},
        {156, 96, PIECE},
        {4, 4, BACKGROUND},
        {300, 40, BACKGROUND},
    };
    // Each channel may differ a little, by the tolerance of 2, so rounding in the drawing does not
    // fail the test.
    for (const SSpot& spot : spots)
        EXPECT_TRUE(PixelNear(gl.Pixel(spot.x, spot.y), spot.colour, 2)) << spot.x << ", " << spot.y;
}
