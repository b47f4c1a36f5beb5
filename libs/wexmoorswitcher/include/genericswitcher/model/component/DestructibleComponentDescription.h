#pragma once
// The shared description of the "destructible" kind: the hits objects of the type take (at
// least 1), how they are hit, and their stage animations and destruction sound.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/IComponentDescription.h"

namespace GenericSwitcher
{
class DestructibleComponentDescription : public IComponentDescription
{
public:
    DestructibleComponentDescription();

    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;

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
