#pragma once
// Makes the sprite template of a picture named by its file path: from the atlas that holds it
// when one does, else from the single image file.

#include "core/sceneloading/CSpriteTemplate.h"

class CAtlases;
class CTextureManager;
class IFileLocator;

namespace Math
{
class CVector2f;
}

class CAtlasSpriteFactory
{
public:
    // rectangle selects part of the picture in the picture's own units (the whole picture when
    // null); size is the quad's size (the rectangle's, width and height exchanged when rotated,
    // when null). atlases and locator may be null.
    static CSpriteTemplate Create(CAtlases* atlases, CTextureManager* textures, IFileLocator* locator, const char* name,
                                  const CAABB* rectangle, const Math::CVector2f* size, ETexureFlip flip, bool rotated);
};
