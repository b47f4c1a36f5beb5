/*
 * Copies an id from parsed settings and creates components that share this description. The id is
 * -1 until Init is given settings of the right kind.
 */
#include "switcher/model/component/CraftableComponentDescription.h"

#include "core/base/CLog.h"
#include "switcher/model/component/CraftableComponent.h"
#include "switcher/model/component/CraftableComponentDescriptionDTO.h"

CraftableComponentDescription::CraftableComponentDescription() : craftableId(-1) {}

void CraftableComponentDescription::Init(const SP<GenericSwitcher::IComponentDescriptionDTO>& dto)
{
    const CraftableComponentDescriptionDTO* settings = dynamic_cast<const CraftableComponentDescriptionDTO*>(dto.Get());
    // Null settings are treated like those of another kind: logged, with the id left as it was.
    if (settings == nullptr)
    {
        CLog::Error("CraftableComponentDescription: given settings of another component kind");
        return;
    }
    craftableId = settings->GetId();
}

SP<GenericSwitcher::AbstractComponent>
CraftableComponentDescription::CreateComponent(const SP<GenericSwitcher::IComponentDescription>& self)
{
    // The component gets the caller's handle rather than this, so it shares in the ownership.
    return SP<GenericSwitcher::AbstractComponent>(
        MakeSP<CraftableComponent>(SP<CraftableComponentDescription>::StaticCast(self)));
}
