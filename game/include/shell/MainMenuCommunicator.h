#pragma once
// The shell's communicator for the main menu: it hands the menu's requests to the shell
// unchanged and passes the connection state into the menu.

#include "core/base/SP.h"
#include "robotlegs/Actor.h"
#include "shell/ICommunicator.h"
#include "shell/IConnectionCommunicator.h"
#include "wexmoorcommon/flash/ReassignableEventDispatcherListenerContainer.h"

class MainMenuCommunication;

class MainMenuCommunicator : public Robotlegs::Actor, public ICommunicator, public IConnectionCommunicator
{
public:
    // The shell's locator.
    explicit MainMenuCommunicator(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) {}
    ~MainMenuCommunicator() override;

    bool WantsToListenTo(const SP<Communication>& communication) const override;
    void ListenTo(const SP<Communication>& communication) override;
    bool IsListening() override { return !communication.IsNull(); }
    void StopListening() override;

    void UpdateConnectionState(GenericSwitcher::ConnectionState state) override;

private:
    SP<MainMenuCommunication> communication;
    FlashUtil::ReassignableEventDispatcherListenerContainer listeners;
};
