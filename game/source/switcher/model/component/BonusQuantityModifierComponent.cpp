/*
 * Keeps a handle to the description it was created from.
 */
#include "switcher/model/component/BonusQuantityModifierComponent.h"

BonusQuantityModifierComponent::BonusQuantityModifierComponent(
    const SP<BonusQuantityModifierComponentDescription>& description)
    : description(description)
{
}
