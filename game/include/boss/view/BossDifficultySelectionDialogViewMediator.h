#pragma once
// The difficulty buttons tell the shell the choice (the dialog stays until the level starts, and
// answers again when the choice's purchase fails); close and back give the boss level up and
// bring the bars back.

#include "robotlegs/Mediator.h"

#include <vector>

class BossDifficultySelectionDialogView;
class BossDifficultySelectionEnum;

namespace GenericSwitcher
{
class ButtonViewController;
}

class BossDifficultySelectionDialogViewMediator : public Robotlegs::Mediator
{
public:
    explicit BossDifficultySelectionDialogViewMediator(Robotlegs::ServiceLocator& locator);
    ~BossDifficultySelectionDialogViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void OnBackButtonPressed(const Flash::Event& event) override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void CloseDialog();

private:
    void OnDifficultyButtonClicked(const BossDifficultySelectionEnum& difficulty);
    void OnPurchaseFailed();

    BossDifficultySelectionDialogView* view;
    bool chosen;
    struct SButtonListener
    {
        GenericSwitcher::ButtonViewController* button;
        unsigned long id;
    };
    std::vector<SButtonListener> buttonListeners;
};
