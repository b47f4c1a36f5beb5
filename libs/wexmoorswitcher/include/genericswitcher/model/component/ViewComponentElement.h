#pragma once
// One visual element of one object, sharing its type's element description.

#include "core/base/SP.h"
#include "genericswitcher/model/component/ViewComponentElementDescription.h"

namespace GenericSwitcher
{
class ViewComponentElement
{
public:
    ViewComponentElement() {}
    explicit ViewComponentElement(const SP<ViewComponentElementDescription>& description) : description(description) {}

    const SP<ViewComponentElementDescription>& GetDescription() const { return description; }

private:
    SP<ViewComponentElementDescription> description;
};
} // namespace GenericSwitcher
