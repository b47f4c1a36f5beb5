#include "shell/model/BoosterIdToNameMapping.h"

#include <cstdio>

namespace
{
unsigned long IdentityHash(unsigned int key) { return key; }
} // namespace

BoosterIdToNameMapping::BoosterIdToNameMapping() : names(&IdentityHash, 20, true) {}

void BoosterIdToNameMapping::SetName(unsigned int boosterId, const char* name)
{
    names.Set(boosterId, CString(name != nullptr ? name : ""));
}

void BoosterIdToNameMapping::GetPrefixedName(unsigned int boosterId, CString& prefixedName) const
{
    const CString* name = names.Get(boosterId);
    char text[MAX_PREFIXED_NAME_LENGTH + 1];
    std::snprintf(text, sizeof(text), "booster_%s", name != nullptr && name->Get() != nullptr ? name->Get() : "");
    prefixedName.Set(text);
}
