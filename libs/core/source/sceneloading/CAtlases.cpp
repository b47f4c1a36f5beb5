/*
 * Owns the atlases added to it and searches them in that order, so the first added wins when two
 * hold the same id.
 */
#include "core/sceneloading/CAtlases.h"

#include "core/sceneloading/CAtlas.h"

CAtlases::~CAtlases() { Clear(); }

void CAtlases::AddAtlas(CAtlas* atlas)
{
    if (atlas != nullptr)
        atlases.PushBack(atlas);
}

const CSpriteTemplateDefinition* CAtlases::GetSpriteTemplateDefinition(const CStringId& id) const
{
    for (const CAtlas* atlas : atlases)
    {
        if (const CSpriteTemplateDefinition* definition = atlas->GetSpriteTemplateDefinition(id))
            return definition;
    }
    return nullptr;
}

void CAtlases::Clear()
{
    for (CAtlas* atlas : atlases)
        delete atlas;
    // Drops the deleted pointers, so the object can be filled again.
    atlases.Clear();
}
