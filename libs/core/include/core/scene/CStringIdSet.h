#pragma once
// A short list of distinct name ids in order of insertion (the class names of a scene object).

#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"

class CStringIdSet : public CVector<CStringId>
{
public:
    // False, changing nothing, when the id is present already.
    bool Insert(const CStringId& id);
    bool Contains(const CStringId& id) const;
};
