#pragma once
// Reads the booster descriptions of the bundle ("res/boosters.json") into the boosters a level
// is started with, as the shell's conversion would: the description's id, name and effect
// classes, the amount given, no move used up.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

namespace GenericSwitcher
{
class SwitcherBoosterDTO;
}

class GrellBoosterFile
{
public:
    // False, with the reason logged, when the file is missing or holds no "boosters" array;
    // an entry that is no object is logged and skipped. A later entry with an id already read
    // replaces the earlier one in its place.
    static bool Read(const char* path, unsigned long long amount,
                     CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& boosters);
    static bool ReadText(const char* text, int length, const char* name, unsigned long long amount,
                         CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& boosters);
};
