#pragma once
// The level's toplist as the board's dialogs show it.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

class GrellSharedToplistEntry;
class GrellSwitcherToplistDTO;

class GrellSwitcherToplist
{
public:
    // Empty without a data object.
    GrellSwitcherToplist();
    // One entry per row of the data object, in order.
    explicit GrellSwitcherToplist(const GrellSwitcherToplistDTO& toplist);

    const CVector<SP<GrellSharedToplistEntry>>& GetEntries() const { return entries; }

private:
    CVector<SP<GrellSharedToplistEntry>> entries;
};
