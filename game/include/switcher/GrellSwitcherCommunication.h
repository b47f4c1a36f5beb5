#pragma once
// The level module's half of the bridge to the shell. The shell's calls become events in the
// level or changes of its models; the level's events for the shell go out on the dispatcher of
// this object, where the shell's communicator listens.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/ConnectionState.h"
#include "shell/Communication.h"

class GrellSwitcherToplistDTO;

namespace GenericSwitcher
{
class SwitcherBoosterDTO;
}

class GrellSwitcherCommunication : public Communication
{
public:
    // Product packages that buy extra moves at the end of a level.
    static const int EXTRA_MOVES_PACKAGE = 5020;
    static const int FIRST_EXTRA_MOVES_OFFER_PACKAGE = 5100;
    static const int LAST_EXTRA_MOVES_OFFER_PACKAGE = 5107;
    // A full set of lives.
    static const int FULL_LIVES_PACKAGE = 5200;

    explicit GrellSwitcherCommunication(Robotlegs::ServiceLocator& locator);
    ~GrellSwitcherCommunication() override;

    // Replaces the level's boosters with these, in order, and announces BoostersChangedEvent.
    void UpdateBoosters(const CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& boosters);
    // The shell delivered the booster the level waited for: the game uses it, not the player.
    void UseBooster(unsigned int boosterId);
    void HideTopBar();
    // Extra moves raise the attempts on the same life and hide the offer; a full set of lives
    // lets a boss level offer its difficulties; anything else does nothing.
    void BuyComplete(int productPackageType);
    // Announces BuyProductPackageEvent::FAILED: a dialog waiting for the purchase answers again.
    void BuyFailed(int productPackageType);
    // Only a toplist of the level being played is taken; any other is dropped.
    void UpdateToplist(const SP<GrellSwitcherToplistDTO>& toplist);
    void TutorialDeactivated();
    void UpdateConnectionState(GenericSwitcher::ConnectionState state);
    void UpdateLevelFailedAttempts(unsigned int numberOfFailedAttempts);
    void SetSeed(unsigned int seed);
    void UpdateCoreUserId(unsigned int coreUserId);

    // Debug entry points of the shell.
    void CompleteLevel(unsigned int stars);
    // Ends the level as its rules decide, which need not be a failure.
    void FailLevel();
    void GotoHeroMode();

    // Hits every item target exactly, then adds single pieces to random targets until the level
    // has the stars. Stars beyond the level's thresholds are capped to them; a level without
    // targets or thresholds gets no more than the exact hits.
    void ProgressItemTargets(unsigned int stars);

private:
    Robotlegs::ServiceLocator& locator;
};
