/*
 * Folds several independent synchronisations into one spinner cycle. The first start shows the
 * syncing mark, the last end shows the result, and one failure on the way makes the whole cycle a
 * failure. The running flags and the failed flag carry this state between the handlers. A tap on
 * the failure button asks for a new synchronisation and disables the button until a cycle next
 * ends in failure.
 */
#include "shell/view/bars/SpinnerViewMediator.h"

#include "core/platform/CReachability.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shell/event/SynchroniseWithServerEvent.h"
#include "shell/service/DerarServiceSynchronisationEvent.h"
#include "shell/view/bars/SpinnerView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

namespace
{
// Holds addresses instead of copies, so filling the table does not depend on the event ids, static
// objects of another class, having been constructed first.
struct SSynchronisationEvents
{
    const CStringId* started;
    const CStringId* complete;
    const CStringId* failed;
};

// In the order of SpinnerViewMediator::ESynchronisation.
const SSynchronisationEvents EVENTS[SpinnerViewMediator::SYNCHRONISATION_COUNT] = {
    {&DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_STARTED,
     &DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_COMPLETE,
     &DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_FAILED},
    {&DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_STARTED,
     &DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_COMPLETE,
     &DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_FAILED},
    {&DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_STARTED,
     &DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_COMPLETE,
     &DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_FAILED},
    {&DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_STARTED,
     &DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_COMPLETE,
     &DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_FAILED},
};
} // namespace

SpinnerViewMediator::SpinnerViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator), spinnerView(nullptr), failed(false), running{}
{
}

void SpinnerViewMediator::OnSetDerivedView(Robotlegs::View* view) { spinnerView = static_cast<SpinnerView*>(view); }

void SpinnerViewMediator::OnRegister()
{
    for (int i = 0; i < SYNCHRONISATION_COUNT; ++i)
    {
        // A constant made anew in each turn and captured by value, so every listener keeps its own
        // kind after the loop has ended.
        const ESynchronisation which = static_cast<ESynchronisation>(i);
        AddContextListener(*EVENTS[i].started, [this, which](const Flash::Event&) { OnStarted(which); });
        AddContextListener(*EVENTS[i].complete, [this, which](const Flash::Event&) { OnComplete(which); });
        AddContextListener(*EVENTS[i].failed, [this, which](const Flash::Event&) { OnFailed(which); });
    }
    if (GenericSwitcher::ButtonViewController* button = spinnerView->GetFailureButton())
        button->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event&) { OnSyncRequested(); });
}

bool SpinnerViewMediator::IsAnyRunning() const
{
    for (bool one : running)
    {
        if (one)
            return true;
    }
    return false;
}

void SpinnerViewMediator::OnStarted(ESynchronisation synchronisation)
{
    // Tested before the flag is set, so only the first start of a cycle shows the spinner; later
    // ones just join it.
    if (!IsAnyRunning())
        spinnerView->ShowSync();
    running[synchronisation] = true;
}

void SpinnerViewMediator::OnComplete(ESynchronisation synchronisation)
{
    // An end outside a cycle has nothing to show. Inside one, suppose levels and messages are
    // running: when levels complete, their flag is cleared but messages keep the cycle open, and
    // only their end gets as far as the result below.
    if (!IsAnyRunning())
        return;
    running[synchronisation] = false;
    if (IsAnyRunning())
        return;
    if (failed)
    {
        // Cleared with the cycle it belongs to, so the next one starts without a failure.
        failed = false;
        if (GenericSwitcher::ButtonViewController* button = spinnerView->GetFailureButton())
            button->SetEnabled(true);
        spinnerView->ShowFailureAndHide();
        return;
    }
    spinnerView->ShowSuccess();
}

void SpinnerViewMediator::OnFailed(ESynchronisation synchronisation)
{
    // A failure outside any cycle would otherwise mark the next, successful one as failed.
    if (!IsAnyRunning())
        return;
    // Only noted here. The end is then handled like a completion, so the syncing mark stays until
    // the other synchronisations have ended too.
    failed = true;
    OnComplete(synchronisation);
}

void SpinnerViewMediator::OnSyncRequested()
{
    if (IsAnyRunning())
        return;
    if (!Network::CReachability::IsInternetReachable())
    {
        // Leaves before the button is disabled, so the player can tap again once the network is
        // back.
        Dispatch(ConnectionViewEvent(ConnectionViewEvent::NO_NETWORK));
        return;
    }
    // Disabled before the dispatch: if the synchronisation failed while still inside Dispatch,
    // OnComplete would enable the button, and disabling it afterwards would undo that.
    if (GenericSwitcher::ButtonViewController* button = spinnerView->GetFailureButton())
        button->SetEnabled(false);
    Dispatch(SynchroniseWithServerEvent(SynchroniseWithServerEvent::TRY_SYNCHRONISE));
}
