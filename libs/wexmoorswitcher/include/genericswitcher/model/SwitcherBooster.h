#pragma once
// A booster the player can use in the level, with its own copy of the level's booster-effect
// registry through which it makes the effects its class names stand for.

#include "core/base/SP.h"
#include "genericswitcher/effect/IBoosterEffect.h"
#include "genericswitcher/model/SwitcherBoosterSettings.h"
#include "wexmoorcommon/utils/TypeMapping.h"

namespace GenericSwitcher
{
class SwitcherBoosterDTO;

class SwitcherBooster : public SwitcherBoosterSettings
{
public:
    // Effects by the FNV hash of their class name.
    typedef WexmoorCommon::TypeMapping<IBoosterEffect, unsigned long> EffectMapping;

    // Class names the registry does not know are logged here, once, and make no effect later.
    SwitcherBooster(const SwitcherBoosterDTO& dto, const EffectMapping& effectMapping);
    virtual ~SwitcherBooster();

    // Whether one of its effects waits for cells chosen on the board; an unknown class counts
    // as not selectable.
    bool IsSelectable() const;
    // A new effect of the class, or an empty SP when the class is not registered.
    SP<IBoosterEffect> GetClass(const CString& name) const;

    static unsigned long KeyOf(const char* className);

private:
    EffectMapping effectMapping;
};
} // namespace GenericSwitcher
