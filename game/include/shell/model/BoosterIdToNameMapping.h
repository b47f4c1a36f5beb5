#pragma once
// Booster ids to the boosters' names ("hunter", "tractor", ...), filled once at start from the
// bundle's booster descriptions. The names pick the boosters' pictures and selection icons.

#include "core/base/SP.h"
#include "core/containers/CHashMap.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"

namespace GenericSwitcher
{
class SwitcherBoosterDTO;
}

class BoosterIdToNameMapping
{
public:
    // The longest prefixed name handed out, in characters.
    static const int MAX_PREFIXED_NAME_LENGTH = 127;
    // The id every locked booster slot shows.
    static constexpr unsigned int LOCKED_ID = 0;
    static const char* const LOCKED_NAME;

    // Holds LOCKED_ID → LOCKED_NAME alone.
    BoosterIdToNameMapping();
    virtual ~BoosterIdToNameMapping() {}

    // Adds each booster's id and name; a later id replaces an earlier name.
    void AddBoosters(const CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& boosters);
    // Reads "boosters.json" of the bundle folder; false, logged, when it cannot be read (the
    // locked name stays).
    bool ReadBundleFile(const char* path);
    void Add(unsigned int id, const CString& name) { names.Set(id, name); }
    void SetName(unsigned int id, const char* name) { Add(id, CString(name != nullptr ? name : "")); }

    bool HasName(unsigned int id) const { return names.Exists(id); }
    // Empty for an unknown id.
    CString GetName(unsigned int id) const;
    // "booster_<name>", cut to MAX_PREFIXED_NAME_LENGTH; just "booster_" for an unknown id.
    void GetPrefixedName(unsigned int id, CString& out) const;

private:
    static unsigned long HashId(unsigned int id) { return id; }

    CHashMap<unsigned int, CString> names;
};
