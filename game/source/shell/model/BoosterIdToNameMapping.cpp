/*
 * Maps booster type ids to names, filled from boosters handed in directly or read from a bundle
 * file. The constructor enters the locked name first, so that id is known before any booster is
 * added.
 */
#include "shell/model/BoosterIdToNameMapping.h"

#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "switcher/util/GrellBoosterFile.h"

#include <cstdio>

const char* const BoosterIdToNameMapping::LOCKED_NAME = "locked";

BoosterIdToNameMapping::BoosterIdToNameMapping() : names(&HashId, 16, true) { Add(LOCKED_ID, LOCKED_NAME); }

void BoosterIdToNameMapping::AddBoosters(const CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& boosters)
{
    for (const SP<GenericSwitcher::SwitcherBoosterDTO>& booster : boosters)
    {
        if (!booster.IsNull())
            Add(booster->GetTypeId(), booster->GetName());
    }
}

bool BoosterIdToNameMapping::ReadBundleFile(const char* path)
{
    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> boosters;
    // A file that fails to read adds nothing to the mapping.
    if (!GrellBoosterFile::Read(path, 0, boosters))
        return false;
    AddBoosters(boosters);
    return true;
}

CString BoosterIdToNameMapping::GetName(unsigned int id) const
{
    const CString* name = names.Get(id);
    return name != nullptr ? *name : CString();
}

void BoosterIdToNameMapping::GetPrefixedName(unsigned int id, CString& out) const
{
    const CString* name = names.Get(id);
    // snprintf cuts the result to MAX_PREFIXED_NAME_LENGTH characters and always ends it with a
    // null. An unknown id or a null name gives just "booster_".
    char text[MAX_PREFIXED_NAME_LENGTH + 1];
    std::snprintf(text, sizeof(text), "booster_%s", name != nullptr && !name->IsNull() ? name->Get() : "");
    out = CString(text);
}
