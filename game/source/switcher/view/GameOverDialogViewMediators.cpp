/*
 * Connects the game-over dialogs to the rest of the game. On registration the base mediator
 * listens to the close button, fills the toplist and follows connection and toplist events; the
 * derived mediators call it first and then add the buttons of their own dialog. Button taps and
 * the back button end in CloseAndDispatch, which closes the dialog and sends one event saying how
 * it was left. The stored dialog pointer is shared by the whole hierarchy, and derived classes
 * cast it to the type they need.
 */
#include "switcher/view/GameOverDialogViewMediators.h"

#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shared/view/BaseGameOverDialogView.h"
#include "switcher/event/RetryButtonClickedEvent.h"
#include "switcher/event/SwitcherToplistUpdatedEvent.h"
#include "switcher/model/GrellSwitcherToplist.h"
#include "switcher/model/GrowthRateModel.h"
#include "switcher/model/ToplistModel.h"
#include "switcher/view/FailGameOverDialogViews.h"
#include "switcher/view/SuccessGameOverDialogViews.h"
#include "wexmoorcommon/flash/TouchEvent.h"

BaseGameOverDialogViewMediator::BaseGameOverDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , dialog(nullptr)
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
    , growthRate(locator.Resolve<GrowthRateModel>())
    , toplistModel(locator.Resolve<ToplistModel>())
{
}

BaseGameOverDialogViewMediator::~BaseGameOverDialogViewMediator() { OnRemove(); }

void BaseGameOverDialogViewMediator::OnSetDerivedView(Robotlegs::View* newView)
{
    // A view of another type gives null here. OnRegister then adds no listeners, and
    // CloseAndDispatch does nothing.
    dialog = dynamic_cast<BaseGameOverDialogView*>(newView);
}

GenericSwitcher::ButtonViewController* BaseGameOverDialogViewMediator::GetCloseButton() const
{
    return dialog != nullptr ? dialog->GetCloseButton() : nullptr;
}

void BaseGameOverDialogViewMediator::CloseDialog()
{
    if (dialog != nullptr)
        dialog->CloseAtOnce();
}

void BaseGameOverDialogViewMediator::OnRegister()
{
    if (dialog == nullptr)
        return;
    OnButtonUp(GetCloseButton(), GenericSwitcher::GameOverDialogClosedEvent::CLOSED);
    PopulateToplist();
    // A wish to connect made inside the dialog leaves it in the same way as the close button does.
    AddViewListener(GenericSwitcher::ConnectEvent::TRY_CONNECT, [this](const Flash::Event&)
                    { CloseAndDispatch(GenericSwitcher::GameOverDialogClosedEvent::CLOSED); });
    AddContextListener(ConnectionStateChangedEvent::CHANGED,
                       [this](const Flash::Event& event) { OnConnectionStateChanged(event); });
    AddContextListener(SwitcherToplistUpdatedEvent::SWITCHER_TOPLIST_UPDATED,
                       [this](const Flash::Event&) { PopulateToplist(); });
}

// Runs on removal and again from the destructor; the cleared list makes the second run harmless.
// The listeners hold a plain pointer to this mediator, so one left on a button would call into a
// destroyed object. The buttons themselves must still exist at this point.
void BaseGameOverDialogViewMediator::OnRemove()
{
    for (const SButtonListener& listener : buttonListeners)
        listener.button->RemoveEventListener(Flash::TouchEvent::UP, listener.id);
    buttonListeners.clear();
}

void BaseGameOverDialogViewMediator::OnBackButtonPressed(const Flash::Event&)
{
    CloseAndDispatch(GenericSwitcher::GameOverDialogClosedEvent::CLOSED);
}

// The one way out of the dialog, taken by buttons, the back button and connection requests alike.
// The type decides the class of the event: a retry is sent as RetryButtonClickedEvent, and other
// types as GameOverDialogClosedEvent.
void BaseGameOverDialogViewMediator::CloseAndDispatch(const CStringId& type)
{
    // A second tap, or the back button after a tap, finds the dialog closed.
    if (dialog == nullptr || dialog->IsClosed())
        return;
    // Closing comes before the dispatch, so that whatever reacts to the event already finds the
    // dialog closed and cannot get a second event out of it.
    CloseDialog();
    if (type == RetryButtonClickedEvent::RETRY_BUTTON_CLICKED)
        Dispatch(RetryButtonClickedEvent(type));
    else
        Dispatch(GenericSwitcher::GameOverDialogClosedEvent(type));
}

// A null button is accepted, because some dialogs have no retry button, for example the quit
// dialog of an unplayable board. The lambda keeps its own copy of the type, as the reference is
// gone by the time of the tap, and the returned id is kept for OnRemove.
void BaseGameOverDialogViewMediator::OnButtonUp(GenericSwitcher::ButtonViewController* button, const CStringId& type)
{
    if (button == nullptr)
        return;
    const unsigned long id =
        button->AddEventListener(Flash::TouchEvent::UP, [this, type](const Flash::Event&) { CloseAndDispatch(type); });
    buttonListeners.push_back(SButtonListener{button, id});
}

// Uses the dialog without a null check: it is called only from OnRegister after that check and
// from a listener added there. It can run several times for one dialog, and passes null when there
// is no toplist yet.
void BaseGameOverDialogViewMediator::PopulateToplist()
{
    const GrellSwitcherToplist* toplist =
        toplistModel != nullptr && !toplistModel->GetToplist().IsNull() ? toplistModel->GetToplist().Get() : nullptr;
    dialog->PopulateToplist(toplist != nullptr ? &toplist->GetEntries() : nullptr);
}

void BaseGameOverDialogViewMediator::OnConnectionStateChanged(const Flash::Event& event)
{
    // Other connection states, and events of another class, change nothing here.
    const ConnectionStateChangedEvent* changed = dynamic_cast<const ConnectionStateChangedEvent*>(&event);
    if (changed == nullptr || changed->state != GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK)
        return;
    // The cached list is dropped before a new one is asked for, so that the request is not
    // answered from the old entries. The dialog itself is refilled later, when
    // SWITCHER_TOPLIST_UPDATED arrives.
    Dispatch(ToplistInvalidateCacheEvent(dialog->GetLevelId()));
    Dispatch(UpdateToplistEvent(level != nullptr ? level->GetId() : dialog->GetLevelId(), true));
}

QuitGameOverDialogViewMediator::QuitGameOverDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : BaseGameOverDialogViewMediator(locator)
{
}

void QuitGameOverDialogViewMediator::OnRegister()
{
    BaseGameOverDialogViewMediator::OnRegister();
    // The cast gives null for a null dialog as well, so this is correct even when the base
    // registration returned early.
    if (QuitGameOverDialogView* quit = dynamic_cast<QuitGameOverDialogView*>(dialog))
        OnButtonUp(quit->GetRetryButton(), RetryButtonClickedEvent::RETRY_BUTTON_CLICKED);
}

BaseFailGameOverDialogViewMediator::BaseFailGameOverDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : BaseGameOverDialogViewMediator(locator)
    , progress(locator.Resolve<GenericSwitcher::IItemTargetProgressModel>())
    , rules(locator.Resolve<GenericSwitcher::IGameRules>())
{
}

void BaseFailGameOverDialogViewMediator::OnRegister()
{
    BaseGameOverDialogViewMediator::OnRegister();
    BaseFailGameOverDialogView* failed = dynamic_cast<BaseFailGameOverDialogView*>(dialog);
    if (failed == nullptr)
        return;
    OnButtonUp(failed->GetRetryButton(), RetryButtonClickedEvent::RETRY_BUTTON_CLICKED);
    // Without a progress model the requirement panel gets an empty list. The dialog ignores the
    // list in a boss level.
    failed->SetGrowthParameters(rules,
                                progress != nullptr ? progress->GetItemTargetProgresses()
                                                    : CVector<SP<GenericSwitcher::ItemTargetProgress>>(),
                                0);
    // The base registration has already filled the toplist once; this fills it again after the
    // requirements are set.
    PopulateToplist();
}

SuccessGameOverDialogViewMediator::SuccessGameOverDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : BaseGameOverDialogViewMediator(locator)
{
}

void SuccessGameOverDialogViewMediator::OnRegister()
{
    BaseGameOverDialogViewMediator::OnRegister();
    if (SuccessGameOverDialogView* success = dynamic_cast<SuccessGameOverDialogView*>(dialog))
    {
        OnButtonUp(success->GetRetryButton(), RetryButtonClickedEvent::RETRY_BUTTON_CLICKED);
        // The share button closes the dialog with the same event as the close button, so listeners
        // cannot tell the two apart by its type.
        OnButtonUp(success->GetShareButton(), GenericSwitcher::GameOverDialogClosedEvent::CLOSED);
    }
}

SuccessCollectionGameOverDialogViewMediator::SuccessCollectionGameOverDialogViewMediator(
    Robotlegs::ServiceLocator& locator)
    : BaseGameOverDialogViewMediator(locator)
{
}

// Repeats the wiring of the plain success dialog, because the cast is to a different dialog class.
// A button added to one of them is not picked up by the other.
void SuccessCollectionGameOverDialogViewMediator::OnRegister()
{
    BaseGameOverDialogViewMediator::OnRegister();
    if (SuccessCollectionGameOverDialogView* success = dynamic_cast<SuccessCollectionGameOverDialogView*>(dialog))
    {
        OnButtonUp(success->GetRetryButton(), RetryButtonClickedEvent::RETRY_BUTTON_CLICKED);
        OnButtonUp(success->GetShareButton(), GenericSwitcher::GameOverDialogClosedEvent::CLOSED);
    }
}
