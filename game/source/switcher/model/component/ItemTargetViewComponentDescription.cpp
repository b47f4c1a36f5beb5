/*
 * Copies the fly animation name from parsed settings and creates components that point back to
 * this description. The name keeps its initial value until Init is given settings of the right
 * kind.
 */
#include "switcher/model/component/ItemTargetViewComponentDescription.h"

#include "core/base/CLog.h"
#include "switcher/model/component/ItemTargetViewComponent.h"
#include "switcher/model/component/ItemTargetViewComponentDescriptionDTO.h"

ItemTargetViewComponentDescription::ItemTargetViewComponentDescription() : flyAnimationName("") {}

void ItemTargetViewComponentDescription::Init(const SP<GenericSwitcher::IComponentDescriptionDTO>& dto)
{
    const ItemTargetViewComponentDescriptionDTO* settings =
        dynamic_cast<const ItemTargetViewComponentDescriptionDTO*>(dto.Get());
    // Null settings are logged as well, and the name stays unchanged.
    if (settings == nullptr)
    {
        CLog::Error("ItemTargetViewComponentDescription: given settings of another component kind");
        return;
    }
    flyAnimationName = settings->GetFlyAnimationName();
}

SP<GenericSwitcher::AbstractComponent>
ItemTargetViewComponentDescription::CreateComponent(const SP<GenericSwitcher::IComponentDescription>&)
{
    // The component gets a raw pointer and the shared handle is ignored, so the description must
    // stay alive for as long as its components.
    return SP<GenericSwitcher::AbstractComponent>(MakeSP<ItemTargetViewComponent>(this));
}
