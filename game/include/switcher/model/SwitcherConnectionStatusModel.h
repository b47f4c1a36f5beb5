#pragma once
// The level's connection flags, set from the start-up parameters and kept current by the
// shell's connection changes.

#include "robotlegs/Actor.h"
#include "shared/model/IConnectionStatusModel.h"

class SwitcherConnectionStatusModel : public Robotlegs::Actor, public IConnectionStatusModel
{
public:
    explicit SwitcherConnectionStatusModel(Robotlegs::ServiceLocator& locator);

    void Initialise(bool connected, bool authenticated) override;
    bool IsFacebookConnected() const override { return facebookConnected; }
    bool IsFacebookAuthenticated() const override { return facebookAuthenticated; }
    // Connected only in the connected-to-social-network state; authentication is left as it is.
    void ConnectionChanged(GenericSwitcher::ConnectionState state) override;

private:
    bool facebookConnected;
    bool facebookAuthenticated;
};
