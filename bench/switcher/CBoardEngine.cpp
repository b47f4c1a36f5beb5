/*
 * Opens the headless engine, then loads the atlases, and makes the sprite templates last, so a
 * failure leaves sprites null.
 */
#include "CBoardEngine.h"

#include "core/sceneloading/CAtlasesLoader.h"

bool CBoardEngine::Open(int width, int height)
{
    if (!CHeadlessEngine::Open(width, height, FILES_REPOSITORY_THEN_BUNDLE) ||
        !CAtlasesLoader::LoadAtlases(&atlases, "res/atlases.xml", locator))
        return false;
    sprites = std::make_unique<SpriteTemplates>(textures.get(), &locator, &atlases);
    return true;
}
