/*
 * Connects the level info dialog on the map with the booster and level models. Slots are filled
 * from the boosters model, a click on a slot whose booster has run out becomes a payment request,
 * and context events refresh the amounts and the toplist. The view and the models may be null, so
 * each handler checks those it uses.
 */
#include "map/view/MapLevelInfoDialogViewMediator.h"

#include "map/event/MapBoostersChangedEvent.h"
#include "map/event/ToplistUpdatedEvent.h"
#include "map/model/MapBoostersModel.h"
#include "map/model/MapLevelsModel.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/LevelInfoBoosterViewEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shared/view/LevelInfoDialogView.h"

MapLevelInfoDialogViewMediator::MapLevelInfoDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : LevelInfoDialogViewMediator(locator)
    , boosters(locator.Resolve<MapBoostersModel>())
    , levels(locator.Resolve<MapLevelsModel>())
    , toplistListener(0)
{
}

// The qualified name fixes which OnRemove runs during destruction. After an earlier OnRemove the
// slot list is already empty, so no slot listener is removed twice.
MapLevelInfoDialogViewMediator::~MapLevelInfoDialogViewMediator() { MapLevelInfoDialogViewMediator::OnRemove(); }

void MapLevelInfoDialogViewMediator::OnRegister()
{
    LevelInfoDialogViewMediator::OnRegister();
    if (view == nullptr)
        return;
    AddContextListener(MapBoostersChangedEvent::CHANGED, [this](const Flash::Event&) { OnBoostersChanged(); });
    toplistListener =
        AddContextListener(ToplistUpdatedEvent::TOPLIST_UPDATED, [this](const Flash::Event&) { OnUpdateToplist(); });
}

void MapLevelInfoDialogViewMediator::OnRemove()
{
    // The slots are shared with the view and may outlive this mediator, while their listeners
    // capture it, so they are taken off by the ids kept at creation.
    for (const SSlotListener& listener : slotListeners)
        listener.slot->RemoveEventListener(LevelInfoBoosterViewEvent::CLICKED, listener.id);
    slotListeners.clear();
    LevelInfoDialogViewMediator::OnRemove();
}

void MapLevelInfoDialogViewMediator::CreateBoosterView(const CStringId& slotName, unsigned int boosterTypeId)
{
    if (view == nullptr)
        return;
    const SP<MapBooster> booster = boosters != nullptr ? boosters->GetBoosterById(boosterTypeId) : SP<MapBooster>();
    // A booster the map lacks, or one still being made available, leaves the slot empty.
    const bool offered = booster && !booster->availability;
    // A count below zero would wrap to a huge unsigned number, so it is shown as 0.
    const unsigned long long amount =
        offered && booster->amount > 0 ? static_cast<unsigned long long>(booster->amount) : 0ull;
    const SP<LevelInfoBoosterViewController> slot =
        view->CreateBoosterView(slotName, offered ? boosterTypeId : 0u, amount);
    if (slot.IsNull())
        return;
    const unsigned long id = slot->AddEventListener(
        LevelInfoBoosterViewEvent::CLICKED, [this](const Flash::Event& event) { OnBoosterPanelClicked(event); });
    slotListeners.push_back(SSlotListener{slot, id});
}

void MapLevelInfoDialogViewMediator::OnBoosterPanelClicked(const Flash::Event& event)
{
    const LevelInfoBoosterViewEvent* clicked = dynamic_cast<const LevelInfoBoosterViewEvent*>(&event);
    if (clicked == nullptr || boosters == nullptr || view == nullptr)
        return;
    const SP<MapBooster> booster = boosters->GetBoosterById(clicked->boosterTypeId);
    // An owned booster is the slot's own business.
    if (!booster || booster->amount != 0)
        return;
    // The soft currency package wins when there is one: 7 and 12 give 7, while 0 and 12 give the
    // hard currency package 12.
    const unsigned int package = booster->softCurrencyProductPackageId != 0 ? booster->softCurrencyProductPackageId
                                                                            : booster->hardCurrencyProductPackageId;
    const SP<ProductPlacement> placement(
        new ProductPlacement(ProductPlacement::PRE, static_cast<int>(view->GetLevelId())));
    Dispatch(PaymentViewEvent(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW,
                              static_cast<Vedozorari::ProductPackageType>(package), placement, 0));
}

void MapLevelInfoDialogViewMediator::OnBoostersChanged()
{
    if (boosters == nullptr || view == nullptr)
        return;
    for (const SP<LevelInfoBoosterViewController>& slot : view->GetBoosterViews())
    {
        // A slot whose type id finds no booster keeps what it shows.
        const SP<MapBooster> booster = boosters->GetBoosterById(slot->GetBoosterTypeId());
        if (booster)
            slot->Update(booster->amount > 0 ? static_cast<unsigned long long>(booster->amount) : 0ull);
    }
}

void MapLevelInfoDialogViewMediator::OnUpdateToplist()
{
    if (view == nullptr || levels == nullptr)
        return;
    // The local pointer keeps the level alive while the view reads its entries by address.
    const SP<MapLevel> level = levels->GetLevel(view->GetLevelId());
    if (level && level->GetToplist())
        view->PopulateToplist(&level->GetToplist()->GetEntries());
}
