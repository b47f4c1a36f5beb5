/*
 * Describes a sprite by texture path and picture size, so its coordinates can be worked out
 * without a texture object. Create does the conversion with the given size;
 * CreateTemplateWithOriginalSize derives the box from the rectangle, calls Create and then stores
 * the untrimmed box.
 */
#include "core/sceneloading/CSpriteTemplateDefinition.h"

#include "core/math/CVector2i.h"
#include "core/sceneloading/SpriteCoordinates.h"
#include "core/strings/qvString.h"

CSpriteTemplateDefinition CSpriteTemplateDefinition::Create(const char* path, const Math::CVector2i& size,
                                                            const CAABB& rectangle, const CAABB& box, ETexureFlip flip,
                                                            bool rotated)
{
    CSpriteTemplateDefinition definition;
    // A null path is stored with length 0, and qvStrLen is not called on it.
    definition.texturePath.Set(path, path != nullptr ? static_cast<int>(qvStrLen(path)) : 0);
    SpriteCoordinates::FromRectangle(definition.data, rectangle, static_cast<float>(size.x), static_cast<float>(size.y),
                                     flip);
    definition.data.rotated = rotated;
    definition.data.box = box;
    definition.data.untrimmed = box;
    return definition;
}

CSpriteTemplateDefinition CSpriteTemplateDefinition::CreateTemplateWithOriginalSize(const char* path,
                                                                                    const Math::CVector2i& size,
                                                                                    const CAABB& rectangle,
                                                                                    const CAABB& untrimmed,
                                                                                    ETexureFlip flip, bool rotated)
{
    const float width = rectangle.maxX - rectangle.minX;
    const float height = rectangle.maxY - rectangle.minY;
    // A rotated picture lies on its side in the texture, so its sides are exchanged for the box: a
    // rectangle of 30 by 50 gives a box of 50 by 30.
    const CAABB box = rotated ? CAABB(0, 0, height, width) : CAABB(0, 0, width, height);
    CSpriteTemplateDefinition definition = Create(path, size, rectangle, box, flip, rotated);
    // This must follow Create, which sets untrimmed to the trimmed box.
    definition.data.untrimmed = untrimmed;
    return definition;
}
