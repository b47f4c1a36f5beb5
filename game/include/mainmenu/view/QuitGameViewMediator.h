#pragma once
// Continue closes the quit dialog; quit closes it and asks the shell to end the game, also
// while the dialog is still sliding in and refuses to close.

#include "robotlegs/Mediator.h"

class QuitGameView;

class QuitGameViewMediator : public Robotlegs::Mediator
{
public:
    explicit QuitGameViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    // The buttons belong to the view, which outlives this mediator.
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnContinueClicked();
    void OnQuitClicked();

private:
    QuitGameView* quitView;
    unsigned long continueListener;
    unsigned long quitListener;
};
