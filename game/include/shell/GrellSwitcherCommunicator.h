#pragma once
// The shell's communicator for the level module: while a level is current it hands the level's
// results and requests to the shell's dispatcher, and passes the shell's calls to the level. The
// calls that take the shell's own boosters and toplists come with their conversions; until then
// the level's boosters and toplist are given by whoever holds the communicator.

#include "core/base/SP.h"
#include "genericswitcher/model/ConnectionState.h"
#include "robotlegs/Actor.h"
#include "shell/IAttemptsCommunicator.h"
#include "shell/ICommunicator.h"
#include "shell/IConnectionCommunicator.h"
#include "shell/IDebugCommunicator.h"
#include "shell/IPurchaseCommunicator.h"
#include "shell/ISwitcherCommunicator.h"
#include "shell/ITutorialCommunicator.h"
#include "shell/IUserCommunicator.h"
#include "wexmoorcommon/flash/ReassignableEventDispatcherListenerContainer.h"

class GrellSwitcherCommunication;

namespace Flash
{
class Event;
}

class GrellSwitcherCommunicator : public Robotlegs::Actor,
                                  public ICommunicator,
                                  public IPurchaseCommunicator,
                                  public ITutorialCommunicator,
                                  public IConnectionCommunicator,
                                  public IAttemptsCommunicator,
                                  public IDebugCommunicator,
                                  public ISwitcherCommunicator,
                                  public IUserCommunicator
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
    void NotifyBuyComplete(Vedozorari::ProductPackageType productPackageType) override;
    // A failed purchase calls nothing in the level.
    void NotifyBuyFailed(Vedozorari::ProductPackageType productPackageType) override;
    void TutorialActivated() override;
    void TutorialDeactivated() override;
    void UpdateConnectionState(GenericSwitcher::ConnectionState state) override;
    void UpdateNumberOfFailedAttempts(unsigned int numberOfFailedAttempts) override;
    void CompleteLevel(unsigned int stars) override;
    void FailLevel() override;
    void GotoHeroMode() override;
    void SetSeed(unsigned int seed) override;
    void CoreIdUserRefresh(unsigned int coreUserId) override;

private:
    void AddListeners();
    void Forward(const CStringId& type);
    void OnRetryLevel(const Flash::Event& event);

    SP<GrellSwitcherCommunication> communication;
    FlashUtil::ReassignableEventDispatcherListenerContainer listeners;
};
