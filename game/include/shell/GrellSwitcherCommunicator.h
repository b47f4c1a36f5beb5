#pragma once
// The shell's communicator for the level module: while a level is current it hands the level's
// results and requests to the shell's dispatcher, and passes the shell's calls to the level. The
// calls that take the shell's own boosters and toplists come with the shell; until it lands the
// headless level host is the shell that holds it.

#include "core/base/SP.h"
#include "genericswitcher/model/ConnectionState.h"
#include "robotlegs/Actor.h"
#include "shell/ICommunicator.h"
#include "wexmoorcommon/flash/ReassignableEventDispatcherListenerContainer.h"

class GrellSwitcherCommunication;

namespace Flash
{
class Event;
}

class GrellSwitcherCommunicator : public Robotlegs::Actor, public ICommunicator
{
public:
    // The shell's locator.
    explicit GrellSwitcherCommunicator(Robotlegs::ServiceLocator& locator);
    ~GrellSwitcherCommunicator() override;

    bool WantsToListenTo(const SP<Communication>& communication) const override;
    void ListenTo(const SP<Communication>& communication) override;
    bool IsListening() override { return !communication.IsNull(); }
    void StopListening() override;

    void UseBooster(unsigned int boosterId);
    void NotifyBuyComplete(int productPackageType);
    // A failed purchase calls nothing in the level.
    void NotifyBuyFailed(int productPackageType);
    void TutorialActivated();
    void TutorialDeactivated();
    void UpdateConnectionState(GenericSwitcher::ConnectionState state);
    void UpdateNumberOfFailedAttempts(unsigned int numberOfFailedAttempts);
    void CompleteLevel(unsigned int stars);
    void FailLevel();
    void GotoHeroMode();
    void SetSeed(unsigned int seed);
    void CoreIdUserRefresh(unsigned int coreUserId);

private:
    void AddListeners();
    void Forward(const CStringId& type);
    void OnRetryLevel(const Flash::Event& event);

    SP<GrellSwitcherCommunication> communication;
    FlashUtil::ReassignableEventDispatcherListenerContainer listeners;
};
