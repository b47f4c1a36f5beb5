/*
 * Builds a sprite template from a name that stands either for a picture in a loaded atlas or for
 * an image file. The atlases are asked first: a hit supplies the texture path and the default
 * rectangle, while a miss makes the name itself the path to load. The caller's rectangle, size,
 * flip and rotation are then laid over that picture, so the same arguments work for both kinds.
 */
#include "core/sceneloading/CAtlasSpriteFactory.h"

#include "core/io/CLocatedPath.h"
#include "core/math/CVector2f.h"
#include "core/math/CVector2i.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CSpriteTemplateDefinition.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"

namespace
{
// Sizes from files may be anything; the conversion must not overflow.
int ToInt(float value)
{
    // Written as a negation so that NaN lands here as well and becomes 0. The limit is the largest
    // float below 2^31.
    if (!(value > -2147483520.0f))
        return value < 0.0f ? -2147483520 : 0;
    if (value > 2147483520.0f)
        return 2147483520;
    return static_cast<int>(value);
}
} // namespace

CSpriteTemplate CAtlasSpriteFactory::Create(CAtlases* atlases, CTextureManager* textures, IFileLocator* locator,
                                            const char* name, const CAABB* rectangle, const Math::CVector2f* size,
                                            ETexureFlip flip, bool rotated)
{
    if (name == nullptr)
        name = "";
    const CSpriteTemplateDefinition* definition =
        atlases != nullptr ? atlases->GetSpriteTemplateDefinition(CStringId::FromValue(CStringId::CalculateFNV(name)))
                           : nullptr;

    SP<CTexture> texture;
    if (textures != nullptr)
    {
        const CLocatedPath path(locator, definition != nullptr ? definition->GetTexturePath() : name);
        texture = textures->LoadTexture(path.Get());
    }

    // The caller's rectangle comes first, then the atlas picture, then the whole texture; with
    // none of them the unit square matches the 1 x 1 coordinate size below.
    CAABB r(0, 0, 1, 1);
    if (rectangle != nullptr)
        r = *rectangle;
    else if (definition != nullptr)
        r = definition->GetData().box;
    else if (texture)
        r = CAABB(0, 0, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));

    float width = r.maxX - r.minX;
    float height = r.maxY - r.minY;
    if (size != nullptr)
    {
        width = size->x;
        height = size->y;
    }
    else if (rotated)
    {
        // A rotated 64 x 32 rectangle is shown as 32 x 64; a size given by the caller is used as
        // it is.
        const float swap = width;
        width = height;
        height = swap;
    }

    // The rectangle is in the picture's own units: a part of an atlas picture, or of the file.
    Math::CVector2i coordinateSize(1, 1);
    if (definition != nullptr)
    {
        const CAABB& box = definition->GetData().box;
        coordinateSize = Math::CVector2i(ToInt(box.maxX - box.minX), ToInt(box.maxY - box.minY));
    }
    else if (texture)
    {
        coordinateSize = Math::CVector2i(static_cast<int>(texture->GetWidth()), static_cast<int>(texture->GetHeight()));
    }
    const CSpriteTemplateDefinition local =
        CSpriteTemplateDefinition::Create(name, coordinateSize, r, CAABB(0, 0, width, height), flip, rotated);

    if (definition == nullptr)
        return CSpriteTemplate::Create(texture, local.GetData());
    // Works on a copy, since the definition belongs to the atlas and later calls for the same name
    // read it again.
    SSpriteTemplateData data = definition->GetData();
    data.ApplyMapping(local.GetData());
    return CSpriteTemplate::Create(texture, data);
}
