#pragma once
// The shared description of the "removable" kind: the remove effects of the type.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/IComponentDescription.h"

namespace GenericSwitcher
{
class RemovableComponentDescription : public IComponentDescription
{
public:
    RemovableComponentDescription();

    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;

    const CVector<CString>& GetRemoveEffectClassNames() const { return removeEffectClassNames; }

private:
    CVector<CString> removeEffectClassNames;
};
} // namespace GenericSwitcher
