/*
 * Keeps ids unique and in insertion order by searching the whole list before each append.
 */
#include "core/scene/CStringIdSet.h"

bool CStringIdSet::Insert(const CStringId& id)
{
    if (Contains(id))
        return false;
    PushBack(id);
    return true;
}

bool CStringIdSet::Contains(const CStringId& id) const
{
    for (const CStringId& present : *this)
    {
        if (present == id)
            return true;
    }
    return false;
}
