#pragma once
// A level's toplist as the shell converts it for the board: the level it belongs to and its
// rows in order.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "switcher/model/GrellSwitcherToplistEntryDTO.h"

class GrellSwitcherToplistDTO
{
public:
    GrellSwitcherToplistDTO(unsigned int levelId, const CVector<SP<GrellSwitcherToplistEntryDTO>>& entries)
        : levelId(levelId), entries(entries)
    {
    }

    unsigned int GetLevelId() const { return levelId; }
    const CVector<SP<GrellSwitcherToplistEntryDTO>>& GetEntries() const { return entries; }

private:
    unsigned int levelId;
    CVector<SP<GrellSwitcherToplistEntryDTO>> entries;
};
