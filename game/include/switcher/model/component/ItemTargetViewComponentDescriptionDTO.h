#pragma once
// Settings of the "itemTargetView" component kind: the animation that flies a collected piece
// to its item target.

#include "core/strings/CString.h"
#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

class ItemTargetViewComponentDescriptionDTO : public GenericSwitcher::IComponentDescriptionDTO
{
public:
    ItemTargetViewComponentDescriptionDTO();

    // "flyAnimationName" is required; absent or not a string it stays empty.
    bool FromJson(const Json::CJsonNode& node) override;

    const CString& GetFlyAnimationName() const { return flyAnimationName; }

private:
    CString flyAnimationName;
};
