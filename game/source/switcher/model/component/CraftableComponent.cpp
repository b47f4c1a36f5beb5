/*
 * Keeps a handle to the description it was created from.
 */
#include "switcher/model/component/CraftableComponent.h"

CraftableComponent::CraftableComponent(const SP<CraftableComponentDescription>& description) : description(description)
{
}
