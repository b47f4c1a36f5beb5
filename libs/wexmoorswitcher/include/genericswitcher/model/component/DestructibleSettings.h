#pragma once
// What a "destructible" kind is set up with, both as its entity file gives it and as its
// description keeps it: the hits an object takes, how it is hit, and its stage animations and
// destruction sound.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"

namespace GenericSwitcher
{
class DestructibleSettings
{
public:
    bool GetFromOutline() const { return fromOutline; }
    bool GetFromOwnCoordinates() const { return fromOwnCoordinates; }
    int GetHealth() const { return health; }
    const CVector<CString>& GetHealthStageAnimationNames() const { return healthStageAnimationNames; }
    const CString& GetDestructionSoundId() const { return destructionSoundId; }

protected:
    explicit DestructibleSettings(int health)
        : fromOutline(false), fromOwnCoordinates(false), health(health), destructionSoundId("")
    {
    }

    bool fromOutline;
    bool fromOwnCoordinates;
    int health;
    CVector<CString> healthStageAnimationNames;
    CString destructionSoundId;
};
} // namespace GenericSwitcher
