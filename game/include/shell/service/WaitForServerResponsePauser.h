#pragma once
// Turns the game services' purchase, life and collaboration flows into the shell's start-wait
// and resume events, on which the root view shows and hides its waiting screen. A booster
// purchase waits until the new booster count has arrived, or ends with the purchase when it says
// that nothing was delivered. A wait that no answer ends (a lost answer, a booster update that
// never comes) ends by itself after MAX_WAIT_SECONDS, logged.

#include "core/base/SP.h"
#include "robotlegs/Actor.h"
#include "vedozorari-common/items/ProductPackageType.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

class DerarServiceProductPackageEvent;

namespace Flash
{
class Timer;
class TimerManager;
} // namespace Flash

class WaitForServerResponsePauser : public Robotlegs::Actor
{
public:
    // Seconds on the timer manager from the start of a wait to its forced end.
    static constexpr float MAX_WAIT_SECONDS = 60.0f;

    // Uses the locator's timer manager, else the process-wide one.
    explicit WaitForServerResponsePauser(Robotlegs::ServiceLocator& locator);
    ~WaitForServerResponsePauser() override;

    // Adds the eight listeners; once only, when the shell starts.
    void Initialize();

    void OnBuy(const DerarServiceProductPackageEvent& event);
    void OnProductPackageBuyComplete(const DerarServiceProductPackageEvent& event);

    bool IsBoosterPurchasePending() const { return boosterPurchasePending; }
    bool IsWaiting() const { return waiting; }

private:
    // The package is that of the purchase, or 0 for a flow without one.
    void StartWait(Vedozorari::ProductPackageType productPackageType);
    void Resume();
    void OnWaitTimedOut();

    Flash::TimerManager& timerManager;
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
    bool boosterPurchasePending;
    bool waiting;
    Vedozorari::ProductPackageType waitingPackage;
    SP<Flash::Timer> timeout;
};
