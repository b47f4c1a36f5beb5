#pragma once
// The difficulty buttons send the choice (the dialog stays open); the close and back buttons
// close it and end the boss screen.

#include "robotlegs/Mediator.h"

#include <memory>

class BossDifficultySelectionDialogView;
class BossDifficultySelectionEnum;

class BossDifficultySelectionDialogViewMediator : public Robotlegs::Mediator
{
public:
    explicit BossDifficultySelectionDialogViewMediator(Robotlegs::ServiceLocator& locator)
        : Robotlegs::Mediator(locator, true), dialog(nullptr), lifetime(std::make_shared<int>(0))
    {
    }

    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;
    void OnBackButtonPressed(const Flash::Event& event) override;
    void CloseDialog();

private:
    void OnDifficultyButtonClicked(const BossDifficultySelectionEnum& difficulty);

    BossDifficultySelectionDialogView* dialog;
    std::shared_ptr<int> lifetime;
};
