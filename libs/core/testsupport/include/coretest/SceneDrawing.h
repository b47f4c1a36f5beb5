#pragma once
// The GL side of scene tests: the bundle's shader programs, textures of plain colours made in
// code, the application's renderer, and a camera that maps one unit to one pixel.

#include "core/gl/CDefaultShaderProgram.h"
#include "core/gl/COglContext.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/image/CImage.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/scene/CSceneCamera.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLTestContext.h"

#include <gtest/gtest.h>

#include <vector>

class SceneDrawing : public GLTest
{
protected:
    explicit SceneDrawing(int width = 64, int height = 64) : GLTest(width, height) {}

    void SetUp() override
    {
        GLTest::SetUp();
        locator.AddPath((std::string(GRELL_RES_DIR) + "/").c_str());
        context = new COglContext(OPENGL_ES_2_0);
        shaders = new CShaders(context, &locator);
        ASSERT_TRUE(CShadersLoader::Load(*shaders, (std::string(GRELL_RES_DIR) + "/shaders.xml").c_str()));
        textures = new CTextureManager(context, CTextureManager::TEXTURE_RESOLUTION_FULL, false);
        program = shaders->GetShaderProgram(CStringId("TextureColor"));
        ASSERT_NE(program, nullptr);
        renderer = new CCachingShaderMeshRenderer(program, false);
    }

    void TearDown() override
    {
        delete renderer;
        delete textures;
        delete shaders;
        delete context;
    }

    // Texels in rows from t = 0, each RGBA.
    SP<CTexture> MakeTexture(int width, int height, const std::vector<SRgba>& texels)
    {
        SP<CTexture> texture = textures->CreateTexture();
        CImage image;
        image.width = width;
        image.height = height;
        image.format = CImage::FORMAT_RGBA8888;
        image.pixels = new unsigned char[static_cast<size_t>(width) * height * 4];
        for (int i = 0; i < width * height; ++i)
        {
            for (int c = 0; c < 4; ++c)
                image.pixels[4 * i + c] = texels[static_cast<size_t>(i)][static_cast<size_t>(c)];
        }
        textures->SetTextureImageData(*texture, image, false, false);
        image.Free();
        return texture;
    }

    SP<CTexture> SolidTexture(const SRgba& colour) { return MakeTexture(2, 2, {colour, colour, colour, colour}); }

    // A pass over the whole framebuffer with one unit per pixel, the origin at the bottom left.
    CSceneCamera MakeCamera(int layerMask, bool clearColour)
    {
        CSceneCamera camera(layerMask, SRectangle{0, 0, gl.Width(), gl.Height()}, clearColour, CColorf::Black, true,
                            1.0f);
        camera.projection.Ortho(0.0f, static_cast<float>(gl.Width()), 0.0f, static_cast<float>(gl.Height()), -100.0f,
                                100.0f);
        camera.UpdateFrustum();
        return camera;
    }

    // x from the left and y from the bottom, as the scene places things.
    SRgba At(int x, int y) { return gl.Pixel(x, gl.Height() - 1 - y); }

    CMultiPathFileLocator locator;
    COglContext* context = nullptr;
    CShaders* shaders = nullptr;
    CTextureManager* textures = nullptr;
    CDefaultShaderProgram* program = nullptr;
    CCachingShaderMeshRenderer* renderer = nullptr;
};

const SRgba RED = {255, 0, 0, 255};
const SRgba GREEN = {0, 255, 0, 255};
const SRgba BLUE = {0, 0, 255, 255};
const SRgba YELLOW = {255, 255, 0, 255};
const SRgba WHITE = {255, 255, 255, 255};
const SRgba BLACK = {0, 0, 0, 255};
