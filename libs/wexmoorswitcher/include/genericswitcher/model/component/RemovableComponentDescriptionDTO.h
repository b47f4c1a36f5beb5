#pragma once
// Settings of the "removable" component kind as its entity file gives them. The effects run when the object is removed.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class RemovableComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    RemovableComponentDescriptionDTO();

    bool FromJson(const Json::CJsonNode& node) override;

    const CVector<CString>& GetRemoveEffectClassNames() const { return removeEffectClassNames; }

private:
    CVector<CString> removeEffectClassNames;
};
} // namespace GenericSwitcher
