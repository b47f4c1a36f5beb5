/*
 * Keeps the level info dialog up to date and handles its booster slots inside the switcher game.
 * CreateBoosterView fills a slot and listens for clicks on it, and a click on a booster the player
 * has none of asks for the buy view. OnRegister subscribes to changes of boosters, toplist and
 * user id, each of which refreshes part of the open dialog. Closing it, by whichever route, goes
 * through DialogSpecificCloseButtonClicked, so that the closed event is sent.
 */
#include "switcher/view/SwitcherLevelInfoDialogViewMediator.h"

#include "genericswitcher/event/BoostersChangedEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/CoreUserIdRefreshEvent.h"
#include "shared/event/LevelInfoBoosterViewEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shared/view/LevelInfoDialogView.h"
#include "switcher/event/SwitcherToplistUpdatedEvent.h"
#include "switcher/model/GrellSwitcherBooster.h"
#include "switcher/model/GrellSwitcherToplist.h"
#include "switcher/model/ToplistModel.h"

SwitcherLevelInfoDialogViewMediator::SwitcherLevelInfoDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : LevelInfoDialogViewMediator(locator)
    , boosters(locator.Resolve<GenericSwitcher::SwitcherBoostersModel>())
    , toplistModel(locator.Resolve<ToplistModel>())
{
}

// The qualified call runs this class's OnRemove, which takes the slot listeners off and goes on to
// the base class. A second run finds the list empty.
SwitcherLevelInfoDialogViewMediator::~SwitcherLevelInfoDialogViewMediator()
{
    SwitcherLevelInfoDialogViewMediator::OnRemove();
}

void SwitcherLevelInfoDialogViewMediator::OnRegister()
{
    // The base class registers first, and the listeners below are added only when there is a view
    // to refresh.
    LevelInfoDialogViewMediator::OnRegister();
    if (view == nullptr)
        return;
    AddContextListener(GenericSwitcher::BoostersChangedEvent::CHANGED,
                       [this](const Flash::Event&) { OnBoostersChanged(); });
    AddContextListener(SwitcherToplistUpdatedEvent::SWITCHER_TOPLIST_UPDATED,
                       [this](const Flash::Event&) { OnToplistUpdated(); });
    AddContextListener(CoreUserIdRefreshEvent::CORE_USER_ID_REFRESH,
                       [this](const Flash::Event&) { OnCoreUserIdRefreshed(); });
}

void SwitcherLevelInfoDialogViewMediator::OnRemove()
{
    // The click handlers capture this, so they are taken off the slots before the mediator goes.
    for (const SSlotListener& listener : slotListeners)
        listener.slot->RemoveEventListener(LevelInfoBoosterViewEvent::CLICKED, listener.id);
    slotListeners.clear();
    LevelInfoDialogViewMediator::OnRemove();
}

void SwitcherLevelInfoDialogViewMediator::CreateBoosterView(const CStringId& slotName, unsigned int boosterTypeId)
{
    const SP<GenericSwitcher::SwitcherBooster> booster =
        boosters != nullptr ? boosters->GetBoosterById(boosterTypeId) : SP<GenericSwitcher::SwitcherBooster>();
    // The cast gives null for a booster of the plain type, which has no lock to ask about and so
    // counts as offered.
    const GrellSwitcherBooster* grell = dynamic_cast<const GrellSwitcherBooster*>(booster.Get());
    // A booster the level does not offer, or a locked one, leaves the slot empty.
    const bool offered = !booster.IsNull() && (grell == nullptr || !grell->IsLocked());
    // An empty slot is still created, with type 0 and amount 0. The view is used unchecked, so it
    // must be set before this is called.
    const SP<LevelInfoBoosterViewController> slot =
        view->CreateBoosterView(slotName, offered ? boosterTypeId : 0u, offered ? booster->GetAmount() : 0ull);
    if (slot.IsNull())
        return;
    const unsigned long id = slot->AddEventListener(
        LevelInfoBoosterViewEvent::CLICKED, [this](const Flash::Event& event) { OnBoosterPanelClicked(event); });
    slotListeners.push_back(SSlotListener{slot, id});
}

void SwitcherLevelInfoDialogViewMediator::OnBoosterPanelClicked(const Flash::Event& event)
{
    // Events of another type give null here and are ignored.
    const LevelInfoBoosterViewEvent* clicked = dynamic_cast<const LevelInfoBoosterViewEvent*>(&event);
    if (clicked == nullptr || boosters == nullptr || view == nullptr)
        return;
    const SP<GenericSwitcher::SwitcherBooster> booster = boosters->GetBoosterById(clicked->boosterTypeId);
    // An owned booster is left to the slot itself.
    if (booster.IsNull() || booster->GetAmount() != 0)
        return;
    const GrellSwitcherBooster* grell = dynamic_cast<const GrellSwitcherBooster*>(booster.Get());
    // The soft currency package is preferred and the hard currency one is the fallback: ids 7 and
    // 12 give 7, while 0 and 12 give 12. A booster of the plain type leaves the package at 0, and
    // the event is sent all the same.
    unsigned int package = 0;
    if (grell != nullptr)
        package = grell->GetSoftCurrencyProductPackageId() != 0 ? grell->GetSoftCurrencyProductPackageId()
                                                                : grell->GetHardCurrencyProductPackageId();
    const SP<ProductPlacement> placement(
        new ProductPlacement(ProductPlacement::PRE, static_cast<int>(view->GetLevelId())));
    Dispatch(PaymentViewEvent(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW,
                              static_cast<Vedozorari::ProductPackageType>(package), placement, 0));
}

void SwitcherLevelInfoDialogViewMediator::DialogSpecificCloseButtonClicked()
{
    if (view == nullptr)
        return;
    // The qualified name calls ModalView's own Close and passes over overrides in derived views.
    // The view is closed before the base class reacts and before the closed event goes out, so
    // listeners find it closing or closed.
    view->ModalView::Close();
    LevelInfoDialogViewMediator::DialogSpecificCloseButtonClicked();
    Dispatch(GenericSwitcher::GameOverDialogClosedEvent(GenericSwitcher::GameOverDialogClosedEvent::CLOSED));
}

void SwitcherLevelInfoDialogViewMediator::OnBackButtonPressed(const Flash::Event&)
{
    // The check keeps a second press from sending the closed event again once the dialog is no
    // longer open.
    if (IsOpen())
        DialogSpecificCloseButtonClicked();
}

// Here the connect button just closes the dialog, in the same way as the back button does.
void SwitcherLevelInfoDialogViewMediator::OnToplistConnectClicked(const Flash::Event&)
{
    if (IsOpen())
        DialogSpecificCloseButtonClicked();
}

void SwitcherLevelInfoDialogViewMediator::OnBoostersChanged()
{
    if (boosters == nullptr || view == nullptr)
        return;
    // Refreshes amounts alone; which booster sits in which slot was settled by CreateBoosterView.
    // A slot whose type the model does not know keeps what it shows.
    for (const SP<LevelInfoBoosterViewController>& slot : view->GetBoosterViews())
    {
        const SP<GenericSwitcher::SwitcherBooster> booster = boosters->GetBoosterById(slot->GetBoosterTypeId());
        if (!booster.IsNull())
            slot->Update(booster->GetAmount());
    }
}

void SwitcherLevelInfoDialogViewMediator::OnToplistUpdated()
{
    if (view == nullptr)
        return;
    // A missing model and a model without a toplist both become null, and the view is then given
    // no entries.
    const GrellSwitcherToplist* toplist =
        toplistModel != nullptr && !toplistModel->GetToplist().IsNull() ? toplistModel->GetToplist().Get() : nullptr;
    view->PopulateToplist(toplist != nullptr ? &toplist->GetEntries() : nullptr);
}

void SwitcherLevelInfoDialogViewMediator::OnCoreUserIdRefreshed()
{
    if (view == nullptr)
        return;
    // The cached toplist is dropped before the new one is requested. The other way round, the
    // request could be answered with entries fetched for the previous user id.
    Dispatch(ToplistInvalidateCacheEvent(view->GetLevelId()));
    Dispatch(UpdateToplistEvent(view->GetLevelId(), true));
}
