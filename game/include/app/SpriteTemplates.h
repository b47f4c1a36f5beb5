#pragma once
// Makes sprite templates by picture name for views and loaders that build sprites in code:
// from the loaded atlases when one holds the picture, else from the image file itself.

#include "core/sceneloading/CSpriteTemplate.h"
#include "core/sceneloading/ETexureFlip.h"

class CAABB;
class CAtlases;
class CTextureManager;
class IFileLocator;

namespace Math
{
class CVector2f;
}

class SpriteTemplates
{
public:
    // All borrowed; any may be null.
    SpriteTemplates(CTextureManager* textureManager, IFileLocator* fileLocator, CAtlases* atlases)
        : textureManager(textureManager), fileLocator(fileLocator), atlases(atlases)
    {
    }

    // rectangle (part of the picture) and size may be null.
    CSpriteTemplate Create(const char* name, const CAABB* rectangle, const Math::CVector2f* size, ETexureFlip flip,
                           bool rotated) const;

private:
    CTextureManager* textureManager;
    IFileLocator* fileLocator;
    CAtlases* atlases;
};
