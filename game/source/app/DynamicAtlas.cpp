/*
 * Packs pictures loaded at run time into one shared texture and hands out a sprite template for
 * each id. AddImage reads a file, reserves a padded area through Pack, uploads the pixels and
 * stores the template, which GetSpriteTemplate later finds. freeRectangles and entries both
 * describe what the texture holds, so Reset clears them together; a single picture's space is
 * never given back. A GL name of 0 means the context was lost, and the atlas then starts again
 * empty.
 */
#include "app/DynamicAtlas.h"

#include "core/base/CLog.h"
#include "core/image/CImage.h"
#include "core/image/CImageLoader.h"
#include "core/math/CAABB.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"

#include <vector>

// An entry count below 1 is raised to 1. Without a texture manager there is no texture, and
// AddImage returns null for every picture.
DynamicAtlas::DynamicAtlas(CTextureManager* textureManager, const Math::CVector2i& size, int entryCount)
    : textureManager(textureManager), entries(entryCount > 0 ? entryCount : 1, false), freeRectangles(64)
{
    if (textureManager != nullptr)
        texture = textureManager->CreateTexture();
    Init(size);
}

void DynamicAtlas::Init(const Math::CVector2i& size)
{
    freeRectangles.Clear();
    freeRectangles.PushBack(SRectangle{0, 0, size.x, size.y});
    if (texture.IsNull() || textureManager == nullptr || size.x <= 0 || size.y <= 0)
        return;
    textureManager->ClearTexture(*texture, size.x, size.y);
}

// Best fit: the smallest free rectangle that holds the size wins, and the first one on a tie.
// Pictures are not turned to fit. Returns -1 when none is large enough.
int DynamicAtlas::FindFreeArea(const Math::CVector2i& size) const
{
    int best = -1;
    long long bestArea = 0;
    for (int i = 0; i < freeRectangles.GetSize(); ++i)
    {
        const SRectangle& free = freeRectangles[i];
        if (free.Width() < size.x || free.Height() < size.y)
            continue;
        // Widened before multiplying, so that large sides cannot overflow an int.
        const long long area = static_cast<long long>(free.Width()) * free.Height();
        if (best < 0 || area < bestArea)
        {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

bool DynamicAtlas::Pack(const Math::CVector2i& size, Math::CVector2i& position)
{
    const int index = FindFreeArea(size);
    if (index < 0)
        return false;
    // Guillotine split: the full-height strip right of the picture becomes a new free
    // rectangle, the part below it (as wide as the picture) replaces the chosen one.
    const SRectangle chosen = freeRectangles[index];
    // Packing 100 x 50 into an empty 512 x 512 leaves {100, 0, 512, 512} and {0, 50, 100, 512}. An
    // exact fit leaves rectangles of zero width or height, which match no picture. chosen is a
    // copy because its slot is overwritten next.
    freeRectangles.PushBack(SRectangle{chosen.left + size.x, chosen.top, chosen.right, chosen.bottom});
    freeRectangles[index] = SRectangle{chosen.left, chosen.top + size.y, chosen.left + size.x, chosen.bottom};
    position = Math::CVector2i(chosen.left, chosen.top);
    return true;
}

const CSpriteTemplate* DynamicAtlas::AddImage(const CStringId& id, const char* fileName)
{
    if (texture.IsNull() || textureManager == nullptr)
        return nullptr;
    if (texture->GetName() == 0)
    {
        // The context was lost under us: everything packed went with it. A fresh GL name is
        // taken first so that the clearing upload has somewhere to go.
        texture->Create();
        Reset();
    }
    // A known id returns at once without reading the file, so a second file name under the same id
    // has no effect.
    if (const CSpriteTemplate* existing = entries.Get(id))
        return existing;

    CImageLoader loader(fileName);
    CImage* image = loader.GetImage();
    if (image == nullptr || image->pixels == nullptr || image->width <= 0 || image->height <= 0)
    {
        CLog::Error("Dynamic atlas: %s could not be read", fileName != nullptr ? fileName : "(null)");
        return nullptr;
    }

    CImage upload = *image;
    // Declared outside the branch because upload.pixels may point into it until the upload is
    // done.
    std::vector<unsigned char> rgba;
    if (image->format == CImage::FORMAT_RGB888)
    {
        // The atlas is RGBA; an opaque picture gains a full alpha channel.
        const size_t count = static_cast<size_t>(image->width) * image->height;
        rgba.resize(count * 4);
        for (size_t i = 0; i < count; ++i)
        {
            rgba[i * 4] = image->pixels[i * 3];
            rgba[i * 4 + 1] = image->pixels[i * 3 + 1];
            rgba[i * 4 + 2] = image->pixels[i * 3 + 2];
            rgba[i * 4 + 3] = 255;
        }
        upload.pixels = rgba.data();
        upload.format = CImage::FORMAT_RGBA8888;
    }

    // Room is reserved on both sides, and the picture starts PADDING in from the corner. The gap
    // keeps filtering from mixing in neighbouring pictures.
    const Math::CVector2i needed(image->width + 2 * PADDING, image->height + 2 * PADDING);
    Math::CVector2i position;
    if (!Pack(needed, position))
    {
        CLog::Warning("Dynamic atlas: no room for %s (%d x %d)", fileName, image->width, image->height);
        return nullptr;
    }

    const int x = position.x + PADDING;
    const int y = position.y + PADDING;
    textureManager->SetSubTextureImageData(*texture, upload, x, y, upload.width, upload.height, true);

    // Covers the picture alone, in texels; the padding stays outside the sprite.
    const CAABB rectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + upload.width),
                          static_cast<float>(y + upload.height));
    return entries.Set(id, CSpriteTemplate::Create(texture, rectangle, ETexureFlip(0), false));
}

const CSpriteTemplate* DynamicAtlas::GetSpriteTemplate(const CStringId& id) const { return entries.Get(id); }

void DynamicAtlas::Recreate()
{
    if (!texture.IsNull() && texture->GetName() == 0)
        texture->Create();
    Reset();
}

// Reads the size back from the texture, so the atlas keeps its dimensions. All ids are forgotten,
// and callers have to add their pictures again.
void DynamicAtlas::Reset()
{
    const Math::CVector2i size = texture.IsNull() ? Math::CVector2i()
                                                  : Math::CVector2i(static_cast<int>(texture->GetWidth()),
                                                                    static_cast<int>(texture->GetHeight()));
    Init(size);
    entries.Clear();
}
