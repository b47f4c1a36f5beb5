#pragma once
// What a sprite is drawn from: a texture and the data saying which part of it to show and where
// the quad lies. Copied by value; copies share the texture.

#include "core/base/SP.h"
#include "core/sceneloading/ETexureFlip.h"
#include "core/sceneloading/SSpriteTemplateData.h"

class CSpriteTemplateDefinition;
class CTexture;

class CSpriteTemplate
{
public:
    // No texture, the default data.
    CSpriteTemplate() {}

    // Coordinates from a rectangle in the texture's nominal units (taken as coordinates as
    // they stand when there is no texture), then flipped; box and untrimmed rectangle = box.
    static CSpriteTemplate Create(SP<CTexture> texture, const CAABB& rectangle, const CAABB& box, ETexureFlip flip,
                                  bool rotated);
    // As above with the box (0, 0, rectangle width, rectangle height).
    static CSpriteTemplate Create(SP<CTexture> texture, const CAABB& rectangle, ETexureFlip flip, bool rotated);
    // The whole texture ((0, 0, 1, 1) without one).
    static CSpriteTemplate Create(SP<CTexture> texture, ETexureFlip flip, bool rotated);
    // The texture with a copy of the definition's data; its path is not used.
    static CSpriteTemplate Create(SP<CTexture> texture, const CSpriteTemplateDefinition& definition);
    static CSpriteTemplate Create(SP<CTexture> texture, const SSpriteTemplateData& data);

    const SP<CTexture>& GetTexture() const { return texture; }
    const SSpriteTemplateData& GetData() const { return data; }
    SSpriteTemplateData& GetData() { return data; }

private:
    SP<CTexture> texture;
    SSpriteTemplateData data;
};
