#include "switcher/model/component/BonusQuantityComponent.h"

BonusQuantityComponent::BonusQuantityComponent(const SP<BonusQuantityComponentDescription>& description)
    : description(description), bonusQuantity(0)
{
}

void BonusQuantityComponent::IncreaseBonusQuantity(unsigned int amount)
{
    // Summed wide, so a huge amount cannot wrap below the maximum.
    const unsigned long long raised = static_cast<unsigned long long>(bonusQuantity) + amount;
    const unsigned int maximum = description->GetMaxQuantity();
    bonusQuantity = raised < maximum ? static_cast<unsigned int>(raised) : maximum;
}
