/*
 * Builds sprite templates from a texture and a pixel rectangle, or from ready-made data. The
 * shorter overloads fill in what is missing and pass it on: no rectangle means the whole texture,
 * and no box means one at the origin with the rectangle's size. The first overload then turns the
 * rectangle into texture coordinates. The last two skip that conversion, since their data is
 * copied as it stands.
 */
#include "core/sceneloading/CSpriteTemplate.h"

#include "core/sceneloading/CSpriteTemplateDefinition.h"
#include "core/sceneloading/SpriteCoordinates.h"
#include "core/texture/CTexture.h"

CSpriteTemplate CSpriteTemplate::Create(SP<CTexture> texture, const CAABB& rectangle, const CAABB& box,
                                        ETexureFlip flip, bool rotated)
{
    CSpriteTemplate sprite;
    sprite.texture = texture;
    if (texture)
    {
        // On a texture 256 wide, a rectangle from x = 64 to 128 gives s0 = 0.25 and s1 = 0.5 when
        // nothing is flipped.
        SpriteCoordinates::FromRectangle(sprite.data, rectangle, static_cast<float>(texture->GetWidth()),
                                         static_cast<float>(texture->GetHeight()), flip);
    }
    else
    {
        // Without a texture the rectangle is taken as coordinates already.
        SpriteCoordinates::FromRectangle(sprite.data, rectangle, 1.0f, 1.0f, flip);
    }
    sprite.data.rotated = rotated;
    sprite.data.box = box;
    // No trimming is known here, so both boxes are the same.
    sprite.data.untrimmed = box;
    return sprite;
}

CSpriteTemplate CSpriteTemplate::Create(SP<CTexture> texture, const CAABB& rectangle, ETexureFlip flip, bool rotated)
{
    const CAABB box(0, 0, rectangle.maxX - rectangle.minX, rectangle.maxY - rectangle.minY);
    return Create(texture, rectangle, box, flip, rotated);
}

CSpriteTemplate CSpriteTemplate::Create(SP<CTexture> texture, ETexureFlip flip, bool rotated)
{
    // Without a texture the unit rectangle yields coordinates from 0 to 1 and, through the next
    // overload, a box of 1 by 1.
    const CAABB rectangle =
        texture ? CAABB(0, 0, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()))
                : CAABB(0, 0, 1, 1);
    return Create(texture, rectangle, flip, rotated);
}

CSpriteTemplate CSpriteTemplate::Create(SP<CTexture> texture, const CSpriteTemplateDefinition& definition)
{
    return Create(texture, definition.GetData());
}

CSpriteTemplate CSpriteTemplate::Create(SP<CTexture> texture, const SSpriteTemplateData& data)
{
    CSpriteTemplate sprite;
    sprite.texture = texture;
    sprite.data = data;
    return sprite;
}
