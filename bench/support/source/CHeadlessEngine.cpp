/*
 * Fills the engine's members in order: the search paths are in place before the shaders receive
 * the locator.
 */
#include "benchsupport/CHeadlessEngine.h"

#include "core/gl/CShadersLoader.h"

#include <string>

bool CHeadlessEngine::Open(int width, int height, EFiles files)
{
    if (!gl.Init(width, height))
        return false;
    if (files == FILES_REPOSITORY_THEN_BUNDLE)
    {
        const std::string bundle = GRELL_RES_DIR;
        // Cutting three characters drops a trailing "res" but keeps the slash, so "/a/res" gives
        // "/a/"; the directory must end that way.
        locator.AddPath(bundle.substr(0, bundle.size() - 3).c_str());
    }
    locator.AddPath(GRELL_RES_DIR "/");
    context = std::make_unique<COglContext>(OPENGL_ES_2_0);
    shaders = std::make_unique<CShaders>(context.get(), &locator);
    if (!CShadersLoader::Load(*shaders, GRELL_RES_DIR "/shaders.xml"))
        return false;
    textures = std::make_unique<CTextureManager>(context.get(), CTextureManager::TEXTURE_RESOLUTION_FULL, false);
    return true;
}
