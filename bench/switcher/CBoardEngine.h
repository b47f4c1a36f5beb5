#pragma once
// The engine systems the switcher's drawing benchmarks make: the headless engine with its files
// found as the scenes name them ("res/..."), the bundle's atlases and the sprite templates over
// them.

#include "app/SpriteTemplates.h"
#include "benchsupport/CHeadlessEngine.h"
#include "core/sceneloading/CAtlases.h"

#include <memory>

class CBoardEngine : public CHeadlessEngine
{
public:
    // False (logged) without a context, the shaders or the atlases.
    bool Open(int width, int height);

    CAtlases atlases;
    std::unique_ptr<SpriteTemplates> sprites;
};
