#pragma once
// Settings of the "swappable" component kind as its entity file gives them. The swap effects and the ids of the effects
// a valid or a refused swap shows.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class SwappableComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    SwappableComponentDescriptionDTO();

    bool FromJson(const Json::CJsonNode& node) override;

    const CVector<CString>& GetSwapEffectClassNames() const { return swapEffectClassNames; }
    const CVector<unsigned int>& GetValidSwapEffectIds() const { return validSwapEffectIds; }
    const CVector<unsigned int>& GetInvalidSwapEffectIds() const { return invalidSwapEffectIds; }

private:
    CVector<CString> swapEffectClassNames;
    CVector<unsigned int> validSwapEffectIds;
    CVector<unsigned int> invalidSwapEffectIds;
};
} // namespace GenericSwitcher
