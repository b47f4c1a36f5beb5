/*
 * Turns a booster's effect class names into effect objects through a mapping keyed by the FNV hash
 * of the name. The constructor only warns about names without a mapping; effects are created on
 * demand by GetClass.
 */
#include "genericswitcher/model/SwitcherBooster.h"

#include "core/base/CLog.h"
#include "core/strings/CStringId.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"

namespace GenericSwitcher
{
SwitcherBooster::SwitcherBooster(const SwitcherBoosterDTO& dto, const EffectMapping& effectMapping)
    : SwitcherBoosterSettings(dto), effectMapping(effectMapping)
{
    for (const CString& className : GetEffectClassNames())
    {
        if (!effectMapping.HasTypeMapping(KeyOf(className.Get())))
            CLog::Warning("Booster %u: effect class \"%s\" is not registered; it will do nothing", GetTypeId(),
                          className.Get());
    }
}

SwitcherBooster::~SwitcherBooster() {}

bool SwitcherBooster::IsSelectable() const
{
    // Creates the effects one by one just to ask them, stopping at the first selectable one; a
    // name that yields no effect is passed over.
    for (const CString& className : GetEffectClassNames())
    {
        const SP<IBoosterEffect> effect = GetClass(className);
        if (!effect.IsNull() && effect->IsSelectable())
            return true;
    }
    return false;
}

SP<IBoosterEffect> SwitcherBooster::GetClass(const CString& className) const
{
    return effectMapping.CreateMappedType(KeyOf(className.Get()));
}

unsigned long SwitcherBooster::KeyOf(const char* className)
{
    // A null name is hashed as the empty string.
    return CStringId::CalculateFNV(className != nullptr ? className : "");
}
} // namespace GenericSwitcher
