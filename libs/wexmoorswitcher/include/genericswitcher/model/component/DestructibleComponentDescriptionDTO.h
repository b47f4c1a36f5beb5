#pragma once
// Settings of the "destructible" component kind as its entity file gives them: the hits an
// object takes, how it is hit, and what it shows and plays on the way.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class DestructibleComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    DestructibleComponentDescriptionDTO();

    bool FromJson(const Json::CJsonNode& node) override;

    bool GetFromOutline() const { return fromOutline; }
    bool GetFromOwnCoordinates() const { return fromOwnCoordinates; }
    int GetHealth() const { return health; }
    const CVector<CString>& GetHealthStageAnimationNames() const { return healthStageAnimationNames; }
    const CString& GetDestructionSoundId() const { return destructionSoundId; }

private:
    bool fromOutline;
    bool fromOwnCoordinates;
    int health;
    CVector<CString> healthStageAnimationNames;
    CString destructionSoundId;
};
} // namespace GenericSwitcher
