#pragma once
// The pictures of one atlas image, keyed by the id of the path each picture would have as a
// single image file.

#include "core/containers/CStringIdHashMap.h"
#include "core/sceneloading/CSpriteTemplateDefinition.h"

class CAtlas
{
public:
    typedef CStringIdHashMap<CSpriteTemplateDefinition> CDefinitions;

    // Sized once for the pictures of the atlas file; the map never grows its buckets.
    explicit CAtlas(int pictureCount) : definitions(pictureCount, false) {}
    CAtlas(const CAtlas&) = delete;
    CAtlas& operator=(const CAtlas&) = delete;

    // Null when the atlas has no picture of that key.
    const CSpriteTemplateDefinition* GetSpriteTemplateDefinition(const CStringId& id) const
    {
        return definitions.Get(id);
    }
    const CDefinitions& GetSpriteTemplateDefinitions() const { return definitions; }
    // Stores a copy; a picture of the same key is replaced.
    void AddSpriteTemplateDefinition(const CStringId& id, const CSpriteTemplateDefinition& definition)
    {
        definitions.Set(id, definition);
    }

private:
    CDefinitions definitions;
};
