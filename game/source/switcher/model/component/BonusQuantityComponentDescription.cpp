/*
 * Takes the maximum quantity from parsed settings and creates components that share this
 * description. A component reads the maximum through the description on each increase, so Init has
 * to come first.
 */
#include "switcher/model/component/BonusQuantityComponentDescription.h"

#include "core/base/CLog.h"
#include "switcher/model/component/BonusQuantityComponent.h"

void BonusQuantityComponentDescription::Init(const SP<GenericSwitcher::IComponentDescriptionDTO>& dto)
{
    const BonusQuantityComponentDescriptionDTO* settings =
        dynamic_cast<const BonusQuantityComponentDescriptionDTO*>(dto.Get());
    // Null settings end up here too; maxQuantity keeps its earlier value.
    if (settings == nullptr)
    {
        CLog::Error("BonusQuantityComponentDescription: given settings of another component kind");
        return;
    }
    maxQuantity = settings->GetMaxQuantity();
}

SP<GenericSwitcher::AbstractComponent>
BonusQuantityComponentDescription::CreateComponent(const SP<GenericSwitcher::IComponentDescription>& self)
{
    // The cast is static, so self must really be a description of this kind.
    return SP<GenericSwitcher::AbstractComponent>(
        MakeSP<BonusQuantityComponent>(SP<BonusQuantityComponentDescription>::StaticCast(self)));
}
