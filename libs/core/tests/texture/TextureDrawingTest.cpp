/*
 * Draws textures with a real shader program and checks the resulting pixels. SetUp builds the
 * context, the shaders and the texture manager in the order they depend on each other, and
 * TearDown deletes them in reverse. Draw puts one texture into the framebuffer, and gl.Pixel then
 * looks at whatever was drawn last, so a check of single pixels has to follow its own Draw.
 * LoseAndRestoreTheContext rebuilds the GL objects while a test keeps its texture pointers.
 */
#include "core/gl/CDefaultShaderProgram.h"
#include "core/gl/COglContext.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLTestContext.h"
#include "coretest/LogCapture.h"
#include "coretest/ProgramDrawing.h"
#include "coretest/TestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const SColour WHITE = {1, 1, 1, 1};

std::string Texture(const char* name) { return TestDataPath((std::string("textures/") + name).c_str()); }

// Textures drawn with the bundle's "TextureColor" program, as the renderer does by default.
class TextureDrawing : public GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        locator.AddPath((std::string(GRELL_RES_DIR) + "/").c_str());
        context = new COglContext(OPENGL_ES_2_0);
        shaders = new CShaders(context, &locator);
        // A failed load ends SetUp here with textures still null, which the delete in TearDown
        // accepts.
        ASSERT_TRUE(CShadersLoader::Load(*shaders, (std::string(GRELL_RES_DIR) + "/shaders.xml").c_str()));
        // The application converts every opaque picture to RGB565.
        textures = new CTextureManager(context, CTextureManager::TEXTURE_RESOLUTION_FULL, true);
    }

    void TearDown() override
    {
        delete textures;
        delete shaders;
        delete context;
    }

    // Returns the whole framebuffer for tests that compare pictures; the others ignore the result
    // and use gl.Pixel. Nearest filtering keeps flat areas at their exact colour.
    std::vector<uint8_t> Draw(const SP<CTexture>& texture, GLint minFilter = GL_NEAREST)
    {
        DrawProgramQuad(*shaders->GetShaderProgram(CStringId("TextureColor")), texture->GetName(), WHITE, minFilter);
        return gl.ReadPixels();
    }

    // What the application does when the platform reports a lost GL context.
    void LoseAndRestoreTheContext()
    {
        // Textures that only the cache holds are dropped first, so no work goes into restoring
        // them.
        textures->ClearTextureCache();
        textures->DestroyTextures();
        shaders->Release();
        context->ReleaseResources();

        // Rebuilt from the bottom up: the files' pixels come last because they need a texture name
        // to be uploaded to.
        context->RecreateResources();
        shaders->Reload();
        textures->ClearTextureCache();
        textures->RecreateTextures();
        textures->ReloadTextureCache();
    }

    CMultiPathFileLocator locator;
    COglContext* context = nullptr;
    CShaders* shaders = nullptr;
    CTextureManager* textures = nullptr;
};
} // namespace

TEST_F(TextureDrawing, ALoadedTextureDrawsItsPixels)
{
    SP<CTexture> texture = textures->LoadTexture(Texture("quarters.png").c_str());
    Draw(texture);
    // The picture's top row is uploaded first, at v = 0, the bottom of the framebuffer.
    EXPECT_TRUE(PixelNear(gl.Pixel(8, 56), {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(gl.Pixel(56, 56), {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(gl.Pixel(8, 8), {0, 0, 255, 255}));
    // RGB565 has no alpha, so reading back 128 shows that the conversion of opaque pictures left
    // this one alone.
    EXPECT_TRUE(PixelNear(gl.Pixel(56, 8), {255, 255, 255, 128}));
}

TEST_F(TextureDrawing, APictureDecodedAheadDrawsAsOneLoadedAtOnce)
{
    // One picture with its own alpha and one that takes it from a partner file.
    const std::string names[] = {Texture("quarters.png"), Texture("map_rgb.jpg")};
    std::vector<std::vector<uint8_t>> atOnce;
    for (const std::string& name : names)
        atOnce.push_back(Draw(textures->LoadTexture(name.c_str())));
    // The old manager would answer from its cache and never use the pictures decoded ahead. atOnce
    // holds pixels only, so no texture is needed from it any more.
    delete textures;
    textures = new CTextureManager(context, CTextureManager::TEXTURE_RESOLUTION_FULL, true);
    CVector<CString> ahead;
    for (const std::string& name : names)
        ahead.PushBack(CString(name.c_str()));
    textures->DecodeAhead(ahead);
    for (size_t i = 0; i < atOnce.size(); ++i)
        EXPECT_EQ(Draw(textures->LoadTexture(names[i].c_str())), atOnce[i]) << names[i];
}

TEST_F(TextureDrawing, AMissingTextureDrawsMagenta)
{
    LogCapture log;
    SP<CTexture> texture = textures->LoadTexture(Texture("absent.png").c_str());
    EXPECT_EQ(log.ErrorCount(), 1);
    Draw(texture);
    // The placeholder is a single magenta pixel stretched over the quad, so one point is enough.
    EXPECT_TRUE(PixelNear(gl.Pixel(32, 32), {255, 0, 255, 255}));
}

TEST_F(TextureDrawing, AColourAndAlphaPairDrawsWithItsAlpha)
{
    SP<CTexture> texture = textures->LoadTexture(Texture("map_rgb.jpg").c_str());
    Draw(texture);
    // JPEG is lossy, hence the tolerance of 3. The colour is the same on both sides; only the
    // alpha falls from 255 to 64.
    EXPECT_TRUE(PixelNear(gl.Pixel(8, 32), {200, 40, 40, 255}, 3));
    EXPECT_TRUE(PixelNear(gl.Pixel(56, 32), {200, 40, 40, 64}, 3));
}

TEST_F(TextureDrawing, TexturesAndProgramsDrawTheSameAfterAContextLoss)
{
    const std::string mipmapped = Texture("map_rgb.jpg");
    CTextureManager::CTextureProperties properties;
    properties.Set(CTextureManager::CTextureProperties::FLAG_GENERATE_MIPMAPS, true);
    // Properties are found by file name during the load, so they have to be set before it.
    textures->SetTextureProperties(CStringId(mipmapped.c_str()), properties);
    SP<CTexture> quarters = textures->LoadTexture(Texture("quarters.png").c_str());
    SP<CTexture> map = textures->LoadTexture(mipmapped.c_str());
    // A filter that needs mipmaps: without them the texture is incomplete and draws black.
    const std::vector<uint8_t> quartersBefore = Draw(quarters);
    const std::vector<uint8_t> mapBefore = Draw(map, GL_NEAREST_MIPMAP_NEAREST);
    // Looks at the picture itself once, as two black drawings would also pass for equal below.
    EXPECT_TRUE(PixelNear(gl.Pixel(8, 32), {200, 40, 40, 255}, 3));

    LoseAndRestoreTheContext();

    // The same pointers are drawn again: restoring refills the textures in place, and their
    // holders need not load them anew.
    EXPECT_EQ(Draw(quarters), quartersBefore);
    EXPECT_EQ(Draw(map, GL_NEAREST_MIPMAP_NEAREST), mapBefore);
}
