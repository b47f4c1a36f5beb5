/*
 * Ties one dialog to two button listeners, next and exit, though only a click handler for continue
 * is declared; the dialog is held by a plain pointer that this class declares no destructor to
 * free.
 */
#pragma once
// The purchase outcome's mediator: continue and exit both close it.

#include "robotlegs/Mediator.h"
#include "shell/view/buying/ButtonListener.h"

class BuyProgressDialogView;

class BuyProgressDialogViewMediator : public Robotlegs::Mediator
{
public:
    explicit BuyProgressDialogViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnContinueButtonClicked(const Flash::Event& event);

private:
    BuyProgressDialogView* dialog;
    ButtonListener next;
    ButtonListener exit;
};
