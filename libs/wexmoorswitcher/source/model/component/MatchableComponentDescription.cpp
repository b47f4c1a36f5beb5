/*
 * Holds the color and match effect class names of one component kind. Init copies both from the
 * parsed DTO, and the components made here refer back to this description for them.
 */
#include "genericswitcher/model/component/MatchableComponentDescription.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/component/MatchableComponent.h"
#include "genericswitcher/model/component/MatchableComponentDescriptionDTO.h"

namespace GenericSwitcher
{
MatchableComponentDescription::MatchableComponentDescription() : color(0) {}

void MatchableComponentDescription::Init(const SP<IComponentDescriptionDTO>& dto)
{
    // Null for another settings class or a null dto; color and names are then left alone, so a new
    // description keeps color 0.
    const MatchableComponentDescriptionDTO* settings = dynamic_cast<const MatchableComponentDescriptionDTO*>(dto.Get());
    if (settings == nullptr)
    {
        CLog::Error("MatchableComponentDescription: given settings of another component kind");
        return;
    }
    color = settings->GetColor();
    matchEffectClasses = settings->GetMatchEffectClassNames();
}

SP<AbstractComponent> MatchableComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    return SP<AbstractComponent>(MakeSP<MatchableComponent>(SP<MatchableComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
