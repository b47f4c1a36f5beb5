#pragma once
// The shared description of the "view" kind: the visual elements of objects of the type.

#include "core/containers/CVector.h"
#include "genericswitcher/model/component/IComponentDescription.h"
#include "genericswitcher/model/component/ViewComponentElementDescription.h"

namespace GenericSwitcher
{
class ViewComponentDescription : public IComponentDescription
{
public:
    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;

    const CVector<SP<ViewComponentElementDescription>>& GetElementDescriptions() const { return elementDescriptions; }

private:
    CVector<SP<ViewComponentElementDescription>> elementDescriptions;
};
} // namespace GenericSwitcher
