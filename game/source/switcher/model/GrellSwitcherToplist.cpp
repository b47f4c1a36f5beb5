/*
 * Converts a toplist DTO into shared entries in the same order. Null rows are skipped, so an
 * entry's index can be lower than that of its row.
 */
#include "switcher/model/GrellSwitcherToplist.h"

#include "shared/model/GrellSharedToplistEntry.h"
#include "switcher/model/GrellSwitcherToplistDTO.h"

GrellSwitcherToplist::GrellSwitcherToplist() {}

GrellSwitcherToplist::GrellSwitcherToplist(const GrellSwitcherToplistDTO& toplist)
{
    const CVector<SP<GrellSwitcherToplistEntryDTO>>& rows = toplist.GetEntries();
    for (int i = 0; i < rows.GetSize(); ++i)
    {
        if (!rows[i])
            continue;
        entries.PushBack(SP<GrellSharedToplistEntry>(new GrellSharedToplistEntry(*rows[i])));
    }
}
