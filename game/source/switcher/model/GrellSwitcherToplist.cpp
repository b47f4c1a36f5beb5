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
        const GrellSwitcherToplistEntryDTO& row = *rows[i];
        entries.PushBack(SP<GrellSharedToplistEntry>(new GrellSharedToplistEntry(
            row.userId, row.name, row.value, row.pictureUrl, row.isCurrentUser, row.canSendLife)));
    }
}
