#pragma once
// The engine systems a drawing benchmark makes before its own: a headless OpenGL ES 2.0
// context, a file locator over the bundle, the bundle's shader programs and a texture manager.
// A benchmark adds what it measures on top and goes before them.

#include "core/gl/COglContext.h"
#include "core/gl/CShaders.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/platform/CHeadlessGLContext.h"
#include "core/texture/CTextureManager.h"

#include <memory>

class CHeadlessEngine
{
public:
    // Where the locator looks: the bundle alone, or first the repository's root, from which the
    // scenes and atlases name their files ("res/..."), then the bundle.
    enum EFiles
    {
        FILES_BUNDLE,
        FILES_REPOSITORY_THEN_BUNDLE,
    };

    CHeadlessEngine() = default;
    CHeadlessEngine(const CHeadlessEngine&) = delete;
    CHeadlessEngine& operator=(const CHeadlessEngine&) = delete;

    // A width x height context with the bundle's shaders loaded and a texture manager at full
    // resolution. False (logged) without a context or the shaders.
    bool Open(int width, int height, EFiles files = FILES_BUNDLE);

    // Declared in the order they are made, so that they go in the reverse one.
    CHeadlessGLContext gl;
    CMultiPathFileLocator locator;
    std::unique_ptr<COglContext> context;
    std::unique_ptr<CShaders> shaders;
    std::unique_ptr<CTextureManager> textures;
};
