#include "genericswitcher/model/component/ViewComponent.h"

namespace GenericSwitcher
{
ViewComponent::ViewComponent(const SP<ViewComponentDescription>& description) : description(description)
{
    for (const SP<ViewComponentElementDescription>& element : description->GetElementDescriptions())
        elements.PushBack(ViewComponentElement(element));
}
} // namespace GenericSwitcher
