#pragma once
// The boss level's difficulty choice before it starts: hard is free, medium and easy show their
// price in soft currency. The map and the level screen open it when a boss level's Play asks.

#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"
#include "shared/view/DialogView.h"

#include <memory>

namespace GenericSwitcher
{
class ButtonViewController;
}

class BossDifficultySelectionDialogView : public DialogView
{
public:
    static const CStringId DIALOG_NAME;

    // costs: the difficulties' prices in the order hard, medium, easy; entries 1 and 2 are shown.
    BossDifficultySelectionDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent, unsigned int levelId,
                                      const CVector<int>& costs);
    ~BossDifficultySelectionDialogView() override;

    // The back button is the mediator's: the layer leaves the dialog open.
    void BackButtonPressed(const Flash::Event&) override {}
    void BackButtonClose() override {}

    unsigned int GetLevelId() const { return levelId; }
    // 1 hard, 2 medium, 3 easy; null for another number or a missing button.
    GenericSwitcher::ButtonViewController* GetDifficultyButton(int number) const;
    GenericSwitcher::ButtonViewController* GetCloseButton() const { return closeButton.get(); }
    // What the medium and easy price texts show; empty when the cost list has no such entry.
    const char* GetCostText(int number) const;

private:
    static SP<ManagedSceneObject> CreateDialogScene(Robotlegs::ServiceLocator& locator);

    unsigned int levelId;
    std::unique_ptr<GenericSwitcher::ButtonViewController> difficultyButtons[3];
    std::unique_ptr<GenericSwitcher::ButtonViewController> closeButton;
    char costTexts[2][32];
};
