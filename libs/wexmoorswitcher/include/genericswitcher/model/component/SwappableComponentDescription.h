#pragma once
// The shared description of the "swappable" kind: the swap effects of the type.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/IComponentDescription.h"

namespace GenericSwitcher
{
class SwappableComponentDescription : public IComponentDescription
{
public:
    SwappableComponentDescription();

    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;

    const CVector<CString>& GetSwapEffectClassNames() const { return swapEffectClassNames; }
    const CVector<unsigned int>& GetValidSwapEffectIds() const { return validSwapEffectIds; }
    const CVector<unsigned int>& GetInvalidSwapEffectIds() const { return invalidSwapEffectIds; }

private:
    CVector<CString> swapEffectClassNames;
    CVector<unsigned int> validSwapEffectIds;
    CVector<unsigned int> invalidSwapEffectIds;
};
} // namespace GenericSwitcher
