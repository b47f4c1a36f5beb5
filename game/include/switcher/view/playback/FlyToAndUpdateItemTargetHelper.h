#pragma once
// One collected piece flying from the board to its target's counter on the info panel: a copy
// of the piece grows and shrinks on its way and, on arrival, the counter and the growth bar
// are updated.

#include "core/base/SP.h"
#include "core/math/CVector2f.h"
#include "core/strings/CStringId.h"

#include <functional>

class CSceneObject;
class IAssetManager;
class ManagedSceneObject;
class SwitcherView;

namespace GenericSwitcher
{
class IEffectPlayer;
class TimelineManager;
class ViewFacet;
} // namespace GenericSwitcher

class FlyToAndUpdateItemTargetHelper
{
public:
    // The shortest flight, in seconds.
    static constexpr float MIN_FLY_LENGTH = 0.4f;

    // start: in the board objects layer's space.
    FlyToAndUpdateItemTargetHelper(GenericSwitcher::TimelineManager& timelines, IAssetManager& assets,
                                   SwitcherView& view, const SP<GenericSwitcher::ViewFacet>& piece,
                                   const CStringId& animation, const Math::CVector2f& start, unsigned int itemTypeId,
                                   unsigned int amount, unsigned int growthRate, float delay, float duration,
                                   std::function<void(FlyToAndUpdateItemTargetHelper*)> onArrived);
    ~FlyToAndUpdateItemTargetHelper();

    void Start();
    void OnDisplayObjectMoved();

    // The copy plays the named bone animation in a loop for the whole flight, through an
    // animation controller of its own with the board's effects, as the board's pieces play
    // theirs: a piece's model, hidden behind its picture until then, is shown. A copy without
    // that animation keeps its picture still: false. effects may be null.
    static bool PlayFlightAnimation(CSceneObject& copy, const CStringId& animation,
                                    GenericSwitcher::IEffectPlayer* effects);

    const SP<ManagedSceneObject>& GetFlyingCopy() const { return copy; }
    bool HasArrived() const { return arrived; }

private:
    GenericSwitcher::TimelineManager& timelines;
    IAssetManager& assets;
    SwitcherView& view;
    SP<GenericSwitcher::ViewFacet> piece;
    CStringId animation;
    Math::CVector2f start;
    unsigned int itemTypeId;
    unsigned int amount;
    unsigned int growthRate;
    float delay;
    SP<ManagedSceneObject> copy;
    std::function<void(FlyToAndUpdateItemTargetHelper*)> onArrived;
    float duration;
    bool arrived;
};
