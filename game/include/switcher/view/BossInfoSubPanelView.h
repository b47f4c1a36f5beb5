#pragma once
// The info panel of boss levels: the gauge shows the boss's health, which falls as the counters
// fill, and the boss is struck and changes its look at 75, 50 and 25 per cent. Its animation
// controller is a component of the boss object, which owns it.

#include "core/base/CAutoPointer.h"
#include "switcher/view/InfoSubPanelViewBase.h"
#include "wexmoorcommon/utils/PiecewiseLinearMap.h"

namespace GenericSwitcher
{
class AnimationController;
}

class BossInfoSubPanelView : public InfoSubPanelViewBase
{
public:
    static const WexmoorCommon::SMapPoint growthBarMappingValues[2];

    BossInfoSubPanelView(Robotlegs::ServiceLocator& locator, CSceneObject* panel);
    ~BossInfoSubPanelView() override;

    void SetProgress(unsigned int, unsigned int) override {}
    void OnGrowthRateSet() override;

    int GetHealth() const { return health; }
    float GetGrowthBarFraction() const { return barFraction; }
    // The boss's animations as started, in order ("bossA" at construction).
    const CVector<CStringId>& GetPlayedAnimations() const { return played; }
    // Null when the panel has no boss object.
    GenericSwitcher::AnimationController* GetBossAnimationController() const { return controller; }
    const char* GetPrintedHealth() const { return printedHealth; }

private:
    // How much of the boss is beaten, in per cent, as the counters show it.
    unsigned int GetBeatenShare() const;
    void Play(const char* transition, const char* loop);

    CSceneObject* boss;
    GenericSwitcher::AnimationController* controller;
    CSceneObject* healthText;
    int health;
    WexmoorCommon::PiecewiseLinearMap map;
    float barFraction;
    CVector<CStringId> played;
    char printedHealth[16];
};
