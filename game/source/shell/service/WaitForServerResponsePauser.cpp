/*
 * Holds the screen while a purchase, life or collaboration request waits for its answer, by
 * dispatching START_WAIT and RESUME. Service events open and close the wait, and a single timer
 * ends it if no answer comes. A booster purchase has two stages: the pending flag keeps the wait
 * open past the completed purchase until the boosters are updated. All waits share one state, so
 * they are not counted or nested.
 */
#include "shell/service/WaitForServerResponsePauser.h"

#include "core/base/CLog.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/event/WaitForServerResponseEvent.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "store/GrellProductPackageCategories.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerManager.h"

namespace
{
Flash::TimerManager& TimerManagerOf(Robotlegs::ServiceLocator& locator)
{
    // A timer manager registered with the locator takes precedence; otherwise the global one is
    // used, so a reference can be returned in either case.
    Flash::TimerManager* manager = locator.Resolve<Flash::TimerManager>();
    return manager != nullptr ? *manager : Flash::TimerManager::Get();
}
} // namespace

WaitForServerResponsePauser::WaitForServerResponsePauser(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , timerManager(TimerManagerOf(locator))
    , listeners(dispatcher)
    , boosterPurchasePending(false)
    , waiting(false)
    , waitingPackage(0)
{
}

WaitForServerResponsePauser::~WaitForServerResponsePauser()
{
    // The delayed call captures this and must not run once the object is gone.
    if (timeout)
        timeout->Stop();
}

void WaitForServerResponsePauser::Initialize()
{
    typedef const DerarServiceProductPackageEvent& PackageEvent;
    listeners.AddEventListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_STARTED,
                               [this](const Flash::Event& event) { OnBuy(static_cast<PackageEvent>(event)); });
    listeners.AddEventListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_COMPLETE,
                               [this](const Flash::Event& event)
                               { OnProductPackageBuyComplete(static_cast<PackageEvent>(event)); });
    listeners.AddEventListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED,
                               [this](const Flash::Event&)
                               {
                                   // Left set, the flag would let a later, unrelated booster
                                   // update end some other wait.
                                   boosterPurchasePending = false;
                                   Resume();
                               });
    listeners.AddEventListener(DerarServiceEvent::BOOSTERS_UPDATED,
                               [this](const Flash::Event&)
                               {
                                   // Booster updates also arrive outside a purchase; those must
                                   // not release a wait that belongs to something else.
                                   if (!boosterPurchasePending)
                                       return;
                                   boosterPurchasePending = false;
                                   Resume();
                               });
    // Life and collaboration flows have no product package, so they pass 0, and a timeout message
    // for them shows package 0.
    listeners.AddEventListener(DerarServiceEvent::LIFE_FLOW_STARTED, [this](const Flash::Event&) { StartWait(0); });
    listeners.AddEventListener(DerarServiceEvent::LIFE_SENT, [this](const Flash::Event&) { Resume(); });
    listeners.AddEventListener(DerarServiceEvent::COLLABORATION_FLOW_STARTED,
                               [this](const Flash::Event&) { StartWait(0); });
    listeners.AddEventListener(DerarServiceEvent::COLLABORATION_FLOW_FINISHED,
                               [this](const Flash::Event&) { Resume(); });
}

void WaitForServerResponsePauser::OnBuy(const DerarServiceProductPackageEvent& event)
{
    // Set before the wait starts. A purchase of another kind leaves the flag as it is, so a
    // booster purchase still under way is not forgotten.
    if (GrellProductPackageCategories::IsBoosterPackage(event.productPackageType))
        boosterPurchasePending = true;
    StartWait(event.productPackageType);
}

void WaitForServerResponsePauser::OnProductPackageBuyComplete(const DerarServiceProductPackageEvent& event)
{
    // The booster count arrives after the purchase; the screen waits for it, unless the purchase
    // says that no booster came: then no count will change, and the screen goes on at once.
    if (boosterPurchasePending && GrellProductPackageCategories::IsBoosterPackage(event.productPackageType) &&
        event.IsDelivered())
        return;
    boosterPurchasePending = false;
    Resume();
}

// Each call dispatches START_WAIT, but only the first one sets the timer and the package. If a
// purchase starts at 0 s and a life flow at 5 s, the limit still runs from 0 s and the log would
// name the purchase's package.
void WaitForServerResponsePauser::StartWait(Vedozorari::ProductPackageType productPackageType)
{
    // A wait already running keeps its start: the limit counts from the first request.
    if (!waiting)
    {
        waiting = true;
        waitingPackage = productPackageType;
        timeout = timerManager.CreateDelayedExecution(
            MAX_WAIT_SECONDS, [this]() { OnWaitTimedOut(); }, Flash::Timer::REPEAT_NONE);
    }
    Dispatch(WaitForServerResponseEvent(WaitForServerResponseEvent::START_WAIT, 0));
}

// RESUME is dispatched even when no wait is running, so its listeners must accept one without a
// matching START_WAIT.
void WaitForServerResponsePauser::Resume()
{
    // Counts nothing: one resume ends every wait.
    waiting = false;
    if (timeout)
    {
        // Stopped before it is released, so that the old limit cannot fire into a wait begun
        // later.
        timeout->Stop();
        timeout = SP<Flash::Timer>();
    }
    Dispatch(WaitForServerResponseEvent(WaitForServerResponseEvent::RESUME, 0));
}

void WaitForServerResponsePauser::OnWaitTimedOut()
{
    // Logged first, because the message reads the pending flag that is cleared below.
    CLog::Error("WaitForServerResponsePauser: no answer for product package %d after %.0f s%s; the screen goes on",
                waitingPackage, static_cast<double>(MAX_WAIT_SECONDS),
                boosterPurchasePending ? " (booster update)" : "");
    // This timer has just fired; dropping it here makes Resume find none and skip its stop.
    timeout = SP<Flash::Timer>();
    boosterPurchasePending = false;
    Resume();
}
