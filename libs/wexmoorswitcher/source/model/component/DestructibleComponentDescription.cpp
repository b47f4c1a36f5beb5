#include "genericswitcher/model/component/DestructibleComponentDescription.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/component/DestructibleComponent.h"
#include "genericswitcher/model/component/DestructibleComponentDescriptionDTO.h"

namespace GenericSwitcher
{
DestructibleComponentDescription::DestructibleComponentDescription()
    : fromOutline(false), fromOwnCoordinates(false), health(1), destructionSoundId("")
{
}

void DestructibleComponentDescription::Init(const SP<IComponentDescriptionDTO>& dto)
{
    const DestructibleComponentDescriptionDTO* settings =
        dynamic_cast<const DestructibleComponentDescriptionDTO*>(dto.Get());
    if (settings == nullptr)
    {
        CLog::Error("DestructibleComponentDescription: given settings of another component kind");
        return;
    }
    fromOutline = settings->GetFromOutline();
    fromOwnCoordinates = settings->GetFromOwnCoordinates();
    // An object that can be destroyed takes at least one hit.
    health = settings->GetHealth() < 2 ? 1 : settings->GetHealth();
    healthStageAnimationNames = settings->GetHealthStageAnimationNames();
    destructionSoundId = settings->GetDestructionSoundId();
}

SP<AbstractComponent> DestructibleComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    return SP<AbstractComponent>(MakeSP<DestructibleComponent>(SP<DestructibleComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
