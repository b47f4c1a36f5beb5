#pragma once
// GL tests that make textures: an OpenGL ES 2.0 context over the headless one and a texture
// manager at full resolution, both gone before the headless context.

#include "core/gl/COglContext.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLTestContext.h"

class TextureTest : public GLTest
{
protected:
    explicit TextureTest(int width = 64, int height = 64) : GLTest(width, height) {}

    void SetUp() override
    {
        GLTest::SetUp();
        context = new COglContext(OPENGL_ES_2_0);
        textures = new CTextureManager(context, CTextureManager::TEXTURE_RESOLUTION_FULL, false);
    }
    void TearDown() override
    {
        delete textures;
        delete context;
    }

    COglContext* context = nullptr;
    CTextureManager* textures = nullptr;
};
