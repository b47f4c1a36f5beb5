#pragma once
// The boosters' names by booster id, filled once at start-up (0 is "locked"); views and
// tutorials build their scene and animation names from them.

#include "core/containers/CHashMap.h"
#include "core/strings/CString.h"

class BoosterIdToNameMapping
{
public:
    // The longest prefixed name handed out, in characters.
    static const int MAX_PREFIXED_NAME_LENGTH = 127;

    BoosterIdToNameMapping();
    virtual ~BoosterIdToNameMapping() {}

    // A second name for an id replaces the first.
    void SetName(unsigned int boosterId, const char* name);
    // Null for an id without a name.
    const CString* GetName(unsigned int boosterId) const { return names.Get(boosterId); }
    // "booster_" and the name, cut to MAX_PREFIXED_NAME_LENGTH; just "booster_" without a name.
    void GetPrefixedName(unsigned int boosterId, CString& prefixedName) const;

private:
    CHashMap<unsigned int, CString> names;
};
