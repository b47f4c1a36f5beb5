/*
 * Creates components of a kind without settings: Init ignores its argument, and CreateComponent
 * does not use the description pointer it is handed.
 */
#include "genericswitcher/model/component/EmptySpaceViewComponentDescription.h"

#include "genericswitcher/model/component/EmptySpaceViewComponent.h"

namespace GenericSwitcher
{
void EmptySpaceViewComponentDescription::Init(const SP<IComponentDescriptionDTO>&) {}

SP<AbstractComponent> EmptySpaceViewComponentDescription::CreateComponent(const SP<IComponentDescription>&)
{
    return SP<AbstractComponent>(MakeSP<EmptySpaceViewComponent>());
}
} // namespace GenericSwitcher
