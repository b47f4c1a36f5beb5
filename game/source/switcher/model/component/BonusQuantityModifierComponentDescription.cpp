/*
 * Creates modifier components that hold a handle to their description. Init ignores its argument,
 * as there are no settings to take, and self must be of this kind because the cast is static.
 */
#include "switcher/model/component/BonusQuantityModifierComponentDescription.h"

#include "switcher/model/component/BonusQuantityModifierComponent.h"

void BonusQuantityModifierComponentDescription::Init(const SP<GenericSwitcher::IComponentDescriptionDTO>&) {}

SP<GenericSwitcher::AbstractComponent>
BonusQuantityModifierComponentDescription::CreateComponent(const SP<GenericSwitcher::IComponentDescription>& self)
{
    return SP<GenericSwitcher::AbstractComponent>(
        MakeSP<BonusQuantityModifierComponent>(SP<BonusQuantityModifierComponentDescription>::StaticCast(self)));
}
