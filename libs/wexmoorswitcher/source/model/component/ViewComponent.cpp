#include "genericswitcher/model/component/ViewComponent.h"

namespace GenericSwitcher
{
ViewComponent::ViewComponent(const SP<ViewComponentDescription>& description) : description(description)
{
    // Made for every piece: exactly the room the elements need, not a first growth's worth.
    const CVector<SP<ViewComponentElementDescription>>& descriptions = description->GetElementDescriptions();
    elements.Reserve(descriptions.GetSize());
    for (const SP<ViewComponentElementDescription>& element : descriptions)
        elements.PushBack(ViewComponentElement(element));
}
} // namespace GenericSwitcher
