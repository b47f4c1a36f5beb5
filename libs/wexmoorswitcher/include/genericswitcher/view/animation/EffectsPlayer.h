#pragma once
// The animation controllers' effect player over the engine's named effects: each started effect
// is kept under a number until it is killed or found no longer running.

#include "core/particles/CEffectHandle.h"
#include "genericswitcher/view/animation/IEffectPlayer.h"

#include <map>

class CEffects;

namespace GenericSwitcher
{
class EffectsPlayer : public IEffectPlayer
{
public:
    // The effects are borrowed; null starts nothing.
    explicit EffectsPlayer(CEffects* effects);

    int CreateEffect(const CStringId& name, const Math::CVector2f& position, int layer, CSceneObject* parent,
                     float depth) override;
    void KillEffect(int handle) override;
    bool IsEffectRunning(int handle) const override;

    int GetNumHeldEffects() const { return static_cast<int>(running.size()); }

private:
    CEffects* effects;
    int nextHandle;
    // Asking whether an effect runs forgets it once it has ended, so the table does not grow.
    mutable std::map<int, CEffectHandle> running;
};
} // namespace GenericSwitcher
