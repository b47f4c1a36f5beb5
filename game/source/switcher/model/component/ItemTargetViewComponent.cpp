/*
 * Takes its description as a raw pointer, so the description must outlive it.
 */
#include "switcher/model/component/ItemTargetViewComponent.h"

ItemTargetViewComponent::ItemTargetViewComponent(const ItemTargetViewComponentDescription* description)
    : description(description)
{
}
