#include "genericswitcher/model/SwitcherBooster.h"

#include "core/base/CLog.h"
#include "core/strings/CStringId.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"

namespace GenericSwitcher
{
SwitcherBooster::SwitcherBooster(const SwitcherBoosterDTO& dto, const EffectMapping& effectMapping)
    : typeId(dto.GetTypeId())
    , amount(dto.GetAmount())
    , costsMove(dto.DoesCostMove())
    , effectClassNames(dto.GetEffectClassNames())
    , selectionBlocked(dto.IsSelectionBlocked())
    , name(dto.GetName())
    , effectMapping(effectMapping)
{
    for (const CString& className : effectClassNames)
    {
        if (!effectMapping.HasTypeMapping(KeyOf(className.Get())))
            CLog::Warning("Booster %u: effect class \"%s\" is not registered; it will do nothing", typeId,
                          className.Get());
    }
}

SwitcherBooster::~SwitcherBooster() {}

bool SwitcherBooster::IsSelectable() const
{
    for (const CString& className : effectClassNames)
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
    return CStringId::CalculateFNV(className != nullptr ? className : "");
}
} // namespace GenericSwitcher
