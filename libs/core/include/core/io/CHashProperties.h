#pragma once
// Tuning values by key id, filed by the form of the value: a value written 5 is found only
// among the integers, 5.0 only among the floats. Callers supply their own default for a key
// that is absent from the map they ask.

#include "core/base/IUncopyable.h"
#include "core/containers/CStringIdHashMap.h"
#include "core/strings/CString.h"

class CHashProperties : private IUncopyable
{
public:
    // Each map is made for size entries and grows.
    explicit CHashProperties(int size);
    ~CHashProperties();

    // Empties all four maps; their bucket arrays keep their sizes.
    void Clear();

    CStringIdHashMap<CString>& GetStrings() { return strings; }
    CStringIdHashMap<float>& GetFloats() { return floats; }
    CStringIdHashMap<int>& GetInts() { return ints; }
    CStringIdHashMap<bool>& GetBools() { return bools; }
    const CStringIdHashMap<CString>& GetStrings() const { return strings; }
    const CStringIdHashMap<float>& GetFloats() const { return floats; }
    const CStringIdHashMap<int>& GetInts() const { return ints; }
    const CStringIdHashMap<bool>& GetBools() const { return bools; }

private:
    CStringIdHashMap<CString> strings;
    CStringIdHashMap<float> floats;
    CStringIdHashMap<int> ints;
    CStringIdHashMap<bool> bools;
};
