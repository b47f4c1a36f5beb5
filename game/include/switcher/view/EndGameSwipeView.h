#pragma once
// The swipe shown when the moves have run out without a win: what is still missing (in a boss
// level, the boss's health), and the choice between extra moves and giving up. The back button
// alone never closes it.

#include "core/base/CAutoPointer.h"
#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"
#include "shared/view/DialogView.h"
#include "switcher/view/ItemRequirementsView.h"

#include <memory>

class IAssetManager;
class SwitcherView;

namespace GenericSwitcher
{
class ButtonViewController;
class ItemTargetProgress;
} // namespace GenericSwitcher

class EndGameSwipeView : public DialogView
{
public:
    static const CStringId SCENE;
    static const CStringId BOSS_SCENE;

    // Built hidden under the parent; the playback step shows it.
    EndGameSwipeView(Robotlegs::ServiceLocator& locator, bool boss, unsigned int unused, SwitcherView& switcherView,
                     CSceneObject* parent);
    ~EndGameSwipeView() override;

    void BackButtonClose() override {}

    static SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator, bool boss);
    // What is still missing: the boss's health in a boss level, the targets' progress else.
    void SetGrowthParameters(const CVector<SP<GenericSwitcher::ItemTargetProgress>>& progresses,
                             unsigned int growthRate);
    const ItemRequirementsView& GetRequirements() const { return *requirements; }
    // The boss's health bar, 0.40 at none to 0.85 at full; -1 outside boss levels.
    float GetGrowthBarFraction() const { return growthBarFraction; }
    // A price of 0 or less: the store cannot sell the extra moves, only the offline button shows.
    void SetupBoosterBundleView(long long price);
    // Brings the boosters panel and the info panel back after the swipe hid them.
    void ShowSwitcherBarOnRetry();

    GenericSwitcher::ButtonViewController* GetBuyButton() const { return buyButton.get(); }
    GenericSwitcher::ButtonViewController* GetOfflineBuyButton() const { return offlineBuyButton.get(); }
    GenericSwitcher::ButtonViewController* GetGiveUpButton() const { return giveUpButton.get(); }
    bool IsBoss() const { return boss; }

private:
    SwitcherView& switcherView;
    bool boss;
    std::unique_ptr<GenericSwitcher::ButtonViewController> buyButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> offlineBuyButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> giveUpButton;
    CAutoPointer<ItemRequirementsView> requirements;
    float growthBarFraction;
};
