#pragma once
// The shared description of the "view" kind: the visual elements of objects of the type.

#include "core/containers/CVector.h"
#include "genericswitcher/model/component/IComponentDescription.h"
#include "genericswitcher/model/component/ViewComponentElement.h"
#include "genericswitcher/model/component/ViewComponentElementDescription.h"

namespace GenericSwitcher
{
class ViewComponentDescription : public IComponentDescription
{
public:
    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;

    const CVector<SP<ViewComponentElementDescription>>& GetElementDescriptions() const { return elementDescriptions; }
    // One element per element description. No object changes its elements, so every object of
    // the type shows these instead of a copy of its own.
    const CVector<ViewComponentElement>& GetElements() const { return elements; }

private:
    CVector<SP<ViewComponentElementDescription>> elementDescriptions;
    CVector<ViewComponentElement> elements;
};
} // namespace GenericSwitcher
