#pragma once
// A sprite template that names its texture by path instead of holding it: what an atlas file
// says about one picture. The scene loader turns it into a CSpriteTemplate once the texture is
// loaded.

#include "core/sceneloading/ETexureFlip.h"
#include "core/sceneloading/SSpriteTemplateData.h"
#include "core/strings/CStaticString.h"

namespace Math
{
class CVector2i;
}

class CSpriteTemplateDefinition
{
public:
    static const int MAX_PATH_LENGTH = 1024;

    CSpriteTemplateDefinition() {}

    // Texture coordinates = rectangle / size (then flipped); box and untrimmed rectangle both
    // become box. A size of 0 in either direction gives coordinates of 0 there, never a
    // division by zero. The path is cut to 1023 bytes.
    static CSpriteTemplateDefinition Create(const char* path, const Math::CVector2i& size, const CAABB& rectangle,
                                            const CAABB& box, ETexureFlip flip, bool rotated);
    // As Create, with the box the rectangle's size (width and height exchanged when rotated) and
    // the untrimmed rectangle given.
    static CSpriteTemplateDefinition CreateTemplateWithOriginalSize(const char* path, const Math::CVector2i& size,
                                                                    const CAABB& rectangle, const CAABB& untrimmed,
                                                                    ETexureFlip flip, bool rotated);

    const char* GetTexturePath() const { return texturePath.Get(); }
    const SSpriteTemplateData& GetData() const { return data; }
    SSpriteTemplateData& GetData() { return data; }

private:
    CStaticString<MAX_PATH_LENGTH> texturePath;
    SSpriteTemplateData data;
};
