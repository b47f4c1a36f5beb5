#pragma once
// Follows the connection state in the connection dialog: once a disconnection has been shown,
// the dialog keeps saying so whatever follows. Retry asks to connect again and leaves it open.

#include "genericswitcher/model/ConnectionState.h"
#include "robotlegs/Mediator.h"

class FacebookConnexionView;

class FacebookConnexionViewMediator : public Robotlegs::Mediator
{
public:
    explicit FacebookConnexionViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    // The buttons belong to the view, which outlives this mediator.
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnConnectionStateChanged(GenericSwitcher::ConnectionState state);
    void OnRetryClicked();

private:
    FacebookConnexionView* connexionView;
    bool disconnected;
    unsigned long buttonListeners[4];
};
