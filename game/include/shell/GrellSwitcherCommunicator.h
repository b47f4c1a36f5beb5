#pragma once
// The shell's communicator for the level module: while a level is current it hands the level's
// results and requests to the shell's dispatcher (a retry as LevelSelectedEvent, so that it runs
// the way a level chosen on the map does), and passes the shell's calls to the level, boosters
// and toplists converted to the level's own data.

#include "core/base/SP.h"
#include "genericswitcher/model/ConnectionState.h"
#include "robotlegs/Actor.h"
#include "shell/IAttemptsCommunicator.h"
#include "shell/IBoosterCommunicator.h"
#include "shell/ICommunicator.h"
#include "shell/IConnectionCommunicator.h"
#include "shell/IDebugCommunicator.h"
#include "shell/IPurchaseCommunicator.h"
#include "shell/ISwitcherCommunicator.h"
#include "shell/IToplistCommunicator.h"
#include "shell/ITutorialCommunicator.h"
#include "shell/IUserCommunicator.h"
#include "wexmoorcommon/flash/ReassignableEventDispatcherListenerContainer.h"

class GrellSwitcherCommunication;
class IDerarService;

namespace Flash
{
class Event;
}

class GrellSwitcherCommunicator : public Robotlegs::Actor,
                                  public ICommunicator,
                                  public IBoosterCommunicator,
                                  public IPurchaseCommunicator,
                                  public ITutorialCommunicator,
                                  public IConnectionCommunicator,
                                  public IAttemptsCommunicator,
                                  public IDebugCommunicator,
                                  public IToplistCommunicator,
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

    void UpdateBoosters(CVector<SP<Booster>>& boosters) override;
    void UseBooster(unsigned int boosterId) override;
    // The level id travels inside the converted toplist.
    void UpdateToplist(unsigned int levelId, const SP<Derar::AppToplistDto>& toplist) override;
    void NotifyBuyComplete(Vedozorari::ProductPackageType productPackageType) override;
    // A failed purchase calls nothing in the level.
    void NotifyBuyFailed(Vedozorari::ProductPackageType productPackageType) override;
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
    IDerarService* derar;
};
