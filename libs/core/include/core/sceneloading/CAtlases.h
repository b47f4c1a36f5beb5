#pragma once
// Every loaded atlas in order of loading. A picture held by several atlases is found in the
// first one loaded.

#include "core/containers/CVector.h"

class CAtlas;
class CSpriteTemplateDefinition;
class CStringId;

class CAtlases
{
public:
    CAtlases() {}
    ~CAtlases();
    CAtlases(const CAtlases&) = delete;
    CAtlases& operator=(const CAtlases&) = delete;

    // Appends and takes ownership.
    void AddAtlas(CAtlas* atlas);
    const CSpriteTemplateDefinition* GetSpriteTemplateDefinition(const CStringId& id) const;
    const CVector<CAtlas*>& GetAtlases() const { return atlases; }
    // Deletes every atlas. Sprite templates made from them keep their own copies.
    void Clear();

private:
    CVector<CAtlas*> atlases;
};
