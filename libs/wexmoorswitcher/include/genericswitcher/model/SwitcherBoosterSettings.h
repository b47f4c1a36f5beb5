#pragma once
// One booster of a level, both as the shell hands it over and as the level keeps it: its id,
// how many the player owns, whether using it costs a move, the effect classes it triggers,
// whether it is barred from selection, and its name.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"

namespace GenericSwitcher
{
class SwitcherBoosterSettings
{
public:
    SwitcherBoosterSettings(unsigned int typeId, unsigned long long amount, bool costsMove,
                            const CVector<CString>& effectClassNames, bool selectionBlocked, const CString& name)
        : typeId(typeId)
        , amount(amount)
        , costsMove(costsMove)
        , effectClassNames(effectClassNames)
        , selectionBlocked(selectionBlocked)
        , name(name)
    {
    }

    unsigned int GetTypeId() const { return typeId; }
    unsigned long long GetAmount() const { return amount; }
    bool DoesCostMove() const { return costsMove; }
    const CVector<CString>& GetEffectClassNames() const { return effectClassNames; }
    // The shell's own boosters never set it.
    bool IsSelectionBlocked() const { return selectionBlocked; }
    const CString& GetName() const { return name; }

private:
    unsigned int typeId;
    unsigned long long amount;
    bool costsMove;
    CVector<CString> effectClassNames;
    bool selectionBlocked;
    CString name;
};
} // namespace GenericSwitcher
