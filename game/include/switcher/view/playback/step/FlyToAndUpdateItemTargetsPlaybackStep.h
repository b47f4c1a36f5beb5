#pragma once
// Collected pieces fly to their targets' counters one after another, 0.05 s apart and each a
// little longer on its way; the queue goes on at once and the step goes when the last has
// arrived.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/strings/CString.h"
#include "switcher/view/playback/step/SwitcherPlaybackStep.h"

class FlyToAndUpdateItemTargetHelper;
class IAssetManager;

namespace GenericSwitcher
{
class TimelineManager;
class ViewFacet;
} // namespace GenericSwitcher

class FlyToAndUpdateItemTargetsPlaybackStep : public SwitcherPlaybackStep
{
public:
    // Between one piece's start and the next's, and added to each next flight.
    static constexpr float STAGGER_SECONDS = 0.05f;

    // The vectors go together, one entry per piece; their length is that of itemTypeIds.
    FlyToAndUpdateItemTargetsPlaybackStep(SwitcherView& view, GenericSwitcher::TimelineManager& timelines,
                                          IAssetManager& assets, const CVector<unsigned int>& itemTypeIds,
                                          const CVector<SP<GenericSwitcher::ViewFacet>>& views,
                                          const CVector<CString>& animations, const CVector<unsigned int>& amounts,
                                          const CVector<unsigned int>& growthRates,
                                          const CVector<Math::CVector2f>& starts);
    ~FlyToAndUpdateItemTargetsPlaybackStep() override;

    void Start() override;
    void CheckForDestruction();

    const CVector<unsigned int>& GetItemTypeIds() const { return itemTypeIds; }
    const CVector<unsigned int>& GetGrowthRates() const { return growthRates; }
    const CVector<unsigned int>& GetAmounts() const { return amounts; }
    const CVector<CString>& GetAnimations() const { return animations; }

private:
    GenericSwitcher::TimelineManager& timelines;
    IAssetManager& assets;
    CVector<unsigned int> itemTypeIds;
    CVector<SP<GenericSwitcher::ViewFacet>> views;
    CVector<SP<FlyToAndUpdateItemTargetHelper>> helpers;
    CVector<CString> animations;
    CVector<unsigned int> amounts;
    CVector<unsigned int> growthRates;
    CVector<Math::CVector2f> starts;
    int flying;
    // Destruction is told only after the completion, and once.
    bool completed;
    bool destroyed;
};
