#pragma once
// Starts named effects at one scene object and reports each one's end as EFFECT_COMPLETE with
// its name. Starting a name that still runs kills the earlier instance first.

#include "core/containers/CHashMap.h"
#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/strings/CStringId.h"

#include <memory>

class CSceneObject;

namespace Flash
{
class EventDispatcher;
}

namespace GenericSwitcher
{
class IEffectPlayer;

class EffectController
{
public:
    // Without a player every effect is missing.
    EffectController(IEffectPlayer* effects, CSceneObject* object, Flash::EventDispatcher& dispatcher,
                     const std::weak_ptr<int>& lifetime);
    // Kills every effect it started.
    ~EffectController();
    EffectController(const EffectController&) = delete;
    EffectController& operator=(const EffectController&) = delete;

    // The handle kept for the name; 0 when nothing started (reported ended at the next update).
    int PlayEffect(const CStringId& name, const Math::CVector2f& position, float depth, int layer);
    bool IsEffectRunning(const CStringId& name) const;
    void Update(float dt);

private:
    static unsigned long HashName(CStringId name) { return name.GetId(); }
    // False when a listener destroyed the controller.
    bool Report(const CStringId& name);

    IEffectPlayer* effects;
    CSceneObject* object;
    Flash::EventDispatcher& dispatcher;
    CHashMap<CStringId, int> handles;
    CHashMap<CStringId, bool> running;
    // Names that did not start and end at the next update, and those ended this update.
    CVector<CStringId> failed;
    CVector<CStringId> ended;
    CVector<CStringId> reportedMissing;
    std::weak_ptr<int> lifetime;
};
} // namespace GenericSwitcher
