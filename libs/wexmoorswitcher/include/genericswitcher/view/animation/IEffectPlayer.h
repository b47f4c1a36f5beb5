#pragma once
// Starts the game's named effects (particles and sounds) at a scene object and tells whether
// they still run. The engine's effect registry stands behind it.

#include "core/math/CVector2f.h"
#include "core/strings/CStringId.h"

class CSceneObject;

namespace GenericSwitcher
{
class IEffectPlayer
{
public:
    virtual ~IEffectPlayer() {}
    // A handle above 0 for a started effect; 0 when the name is unknown or nothing started.
    virtual int CreateEffect(const CStringId& name, const Math::CVector2f& position, int layer, CSceneObject* parent,
                             float depth) = 0;
    virtual void KillEffect(int handle) = 0;
    // While any particle or looping sound of the effect lives.
    virtual bool IsEffectRunning(int handle) const = 0;
};
} // namespace GenericSwitcher
