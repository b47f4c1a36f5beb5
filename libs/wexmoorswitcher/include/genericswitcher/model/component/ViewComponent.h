#pragma once
// The visual elements of one object, one per element of its type's view description.

#include "core/containers/CVector.h"
#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/model/component/ViewComponentDescription.h"
#include "genericswitcher/model/component/ViewComponentElement.h"

namespace GenericSwitcher
{
class ViewComponent : public AbstractComponent
{
public:
    explicit ViewComponent(const SP<ViewComponentDescription>& description);

    const CVector<ViewComponentElement>& GetElements() const { return elements; }
    const SP<ViewComponentDescription>& GetDescription() const { return description; }

private:
    SP<ViewComponentDescription> description;
    CVector<ViewComponentElement> elements;
};
} // namespace GenericSwitcher
