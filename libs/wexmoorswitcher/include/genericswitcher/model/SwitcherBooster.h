#pragma once
// A booster the player can use in the level, with its own copy of the level's booster-effect
// registry through which it makes the effects its class names stand for.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/effect/IBoosterEffect.h"
#include "wexmoorcommon/utils/TypeMapping.h"

namespace GenericSwitcher
{
class SwitcherBoosterDTO;

class SwitcherBooster
{
public:
    // Effects by the FNV hash of their class name.
    typedef WexmoorCommon::TypeMapping<IBoosterEffect, unsigned long> EffectMapping;

    // Class names the registry does not know are logged here, once, and make no effect later.
    SwitcherBooster(const SwitcherBoosterDTO& dto, const EffectMapping& effectMapping);
    virtual ~SwitcherBooster();

    unsigned int GetTypeId() const { return typeId; }
    unsigned long long GetAmount() const { return amount; }
    bool DoesCostMove() const { return costsMove; }
    const CVector<CString>& GetEffectClassNames() const { return effectClassNames; }
    bool IsSelectionBlocked() const { return selectionBlocked; }
    const CString& GetName() const { return name; }

    // Whether one of its effects waits for cells chosen on the board; an unknown class counts
    // as not selectable.
    bool IsSelectable() const;
    // A new effect of the class, or an empty SP when the class is not registered.
    SP<IBoosterEffect> GetClass(const CString& name) const;

    static unsigned long KeyOf(const char* className);

private:
    unsigned int typeId;
    unsigned long long amount;
    bool costsMove;
    CVector<CString> effectClassNames;
    bool selectionBlocked;
    CString name;
    EffectMapping effectMapping;
};
} // namespace GenericSwitcher
