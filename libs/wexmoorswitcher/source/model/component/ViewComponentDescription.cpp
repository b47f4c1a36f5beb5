/*
 * Turns the movie clip ids of the parsed settings into element descriptions and elements, and
 * makes components that refer to this description.
 */
#include "genericswitcher/model/component/ViewComponentDescription.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/component/ViewComponent.h"
#include "genericswitcher/model/component/ViewComponentDescriptionDTO.h"

namespace GenericSwitcher
{
void ViewComponentDescription::Init(const SP<IComponentDescriptionDTO>& dto)
{
    const ViewComponentDescriptionDTO* settings = dynamic_cast<const ViewComponentDescriptionDTO*>(dto.Get());
    if (settings == nullptr)
    {
        CLog::Error("ViewComponentDescription: given settings of another component kind");
        return;
    }
    // Both vectors grow together, so an element and its description have the same index, in the
    // order of the settings. Nothing is cleared first: a second Init would append to the elements
    // already there.
    for (const CString& movieClipId : settings->GetElementMovieClipIds())
    {
        elementDescriptions.PushBack(MakeSP<ViewComponentElementDescription>(CStringId(movieClipId.Get())));
        // The description pushed just above is the last one, hence the index GetSize() - 1.
        elements.PushBack(ViewComponentElement(elementDescriptions[elementDescriptions.GetSize() - 1]));
    }
}

SP<AbstractComponent> ViewComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    return SP<AbstractComponent>(MakeSP<ViewComponent>(SP<ViewComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
