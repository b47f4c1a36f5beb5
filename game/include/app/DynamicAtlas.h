#pragma once
// A texture atlas filled while the game runs: pictures loaded from files (friends' portraits)
// are packed into one large texture and handed out as sprite templates, so that many small
// pictures share one texture and one draw state. Nothing is ever evicted; a full atlas refuses.

#include "core/base/SP.h"
#include "core/containers/CStringIdHashMap.h"
#include "core/containers/CVector.h"
#include "core/math/CVector2i.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "core/strings/CStringId.h"

class CTexture;
class CTextureManager;

class DynamicAtlas
{
public:
    // Texture pixels; right and bottom are exclusive.
    struct SRectangle
    {
        int left;
        int top;
        int right;
        int bottom;

        int Width() const { return right - left; }
        int Height() const { return bottom - top; }
        bool operator==(const SRectangle& other) const = default;
    };

    // Transparent space around every picture, so that filtering never bleeds a neighbour in.
    static const int PADDING = 2;

    // The texture manager is borrowed. entryCount sizes the lookup table, which never grows.
    DynamicAtlas(CTextureManager* textureManager, const Math::CVector2i& size, int entryCount);
    DynamicAtlas(const DynamicAtlas&) = delete;
    DynamicAtlas& operator=(const DynamicAtlas&) = delete;

    // The whole texture becomes one free rectangle and is cleared to transparent.
    void Init(const Math::CVector2i& size);
    // The index of the smallest free rectangle that holds size (the first on equal areas), or -1.
    int FindFreeArea(const Math::CVector2i& size) const;
    // Takes room of size from the smallest fitting free rectangle, split guillotine fashion; its
    // top left goes into position. False, changing nothing, when no free rectangle holds it.
    bool Pack(const Math::CVector2i& size, Math::CVector2i& position);
    // The picture's sprite template, packed first when the id is new; null when the file cannot
    // be read or the picture no longer fits. The pointer is valid until the next AddImage or
    // Recreate; keep a copy.
    const CSpriteTemplate* AddImage(const CStringId& id, const char* fileName);
    const CSpriteTemplate* GetSpriteTemplate(const CStringId& id) const;
    // After a context loss: an empty atlas; every user adds its pictures again.
    void Recreate();

    const SP<CTexture>& GetTexture() const { return texture; }
    const CVector<SRectangle>& GetFreeRectangles() const { return freeRectangles; }

private:
    void Reset();

    CTextureManager* textureManager;
    SP<CTexture> texture;
    CStringIdHashMap<CSpriteTemplate> entries;
    CVector<SRectangle> freeRectangles;
};
