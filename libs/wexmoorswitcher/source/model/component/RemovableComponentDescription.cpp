/*
 * Holds the names of the effect classes for removal. Init copies them from the parsed DTO, and
 * components made by CreateComponent share them through their pointer to this description.
 */
#include "genericswitcher/model/component/RemovableComponentDescription.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/component/RemovableComponent.h"
#include "genericswitcher/model/component/RemovableComponentDescriptionDTO.h"

namespace GenericSwitcher
{
RemovableComponentDescription::RemovableComponentDescription() {}

void RemovableComponentDescription::Init(const SP<IComponentDescriptionDTO>& dto)
{
    // Null for another settings class or a null dto; the error is logged and the names stay
    // unchanged.
    const RemovableComponentDescriptionDTO* settings = dynamic_cast<const RemovableComponentDescriptionDTO*>(dto.Get());
    if (settings == nullptr)
    {
        CLog::Error("RemovableComponentDescription: given settings of another component kind");
        return;
    }
    removeEffectClassNames = settings->GetRemoveEffectClassNames();
}

SP<AbstractComponent> RemovableComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    return SP<AbstractComponent>(MakeSP<RemovableComponent>(SP<RemovableComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
