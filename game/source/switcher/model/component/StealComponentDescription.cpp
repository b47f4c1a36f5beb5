/*
 * Copies the steals, the knockout effect class names and the number of knocked-out turns from
 * parsed settings, and creates components that point back to this description.
 */
#include "switcher/model/component/StealComponentDescription.h"

#include "core/base/CLog.h"
#include "switcher/model/component/StealComponent.h"

StealComponentDescription::StealComponentDescription() : knockedOutTurns(0) {}

void StealComponentDescription::Init(const SP<GenericSwitcher::IComponentDescriptionDTO>& dto)
{
    const StealComponentDescriptionDTO* settings = dynamic_cast<const StealComponentDescriptionDTO*>(dto.Get());
    // Tested before anything is assigned, so null or foreign settings leave all three fields
    // untouched.
    if (settings == nullptr)
    {
        CLog::Error("StealComponentDescription: given settings of another component kind");
        return;
    }
    steals = settings->GetSteals();
    knockoutStealEffectClassNames = settings->GetKnockoutStealEffectClassNames();
    knockedOutTurns = settings->GetKnockedOutTurns();
}

SP<GenericSwitcher::AbstractComponent>
StealComponentDescription::CreateComponent(const SP<GenericSwitcher::IComponentDescription>&)
{
    // Only a raw pointer is passed, so the description must outlive the component.
    return SP<GenericSwitcher::AbstractComponent>(MakeSP<StealComponent>(this));
}
