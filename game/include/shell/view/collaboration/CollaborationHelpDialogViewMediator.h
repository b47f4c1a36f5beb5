#pragma once
// OK gives the helping friend a life where the backend allows it; both buttons close.

#include "robotlegs/Mediator.h"

class CollaborationHelpDialogView;
class IDerarService;

class CollaborationHelpDialogViewMediator : public Robotlegs::Mediator
{
public:
    explicit CollaborationHelpDialogViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    // The buttons belong to the view, which outlives this mediator.
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnOkButtonClicked(const Flash::Event& event);
    void OnCloseButtonClicked(const Flash::Event& event);

private:
    IDerarService* derarService;
    CollaborationHelpDialogView* helpView;
    unsigned long okListener;
    unsigned long closeListener;
};
