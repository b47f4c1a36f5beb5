#pragma once
// The hash map of every registry keyed by name id; an id is already a hash, so it is its own.

#include "core/containers/CHashMap.h"
#include "core/strings/CStringId.h"

template <typename V>
class CStringIdHashMap : public CHashMap<CStringId, V>
{
public:
    CStringIdHashMap(int size, bool autoGrow) : CHashMap<CStringId, V>(HashFunction, size, autoGrow) {}
    CStringIdHashMap(typename CHashMap<CStringId, V>::FHash hash, int size, bool autoGrow)
        : CHashMap<CStringId, V>(hash, size, autoGrow)
    {
    }

    static unsigned long HashFunction(CStringId id) { return id.GetId(); }
};
