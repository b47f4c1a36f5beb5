/*
 * Feeds the top bar from the life and currency models and turns taps on its add buttons into
 * payment events. The first values are written when the view is handed over; after that, balance
 * and lives events update them and the timer follows the appointment tick. Each payment event
 * carries a placement telling whether the tap came from a level or from the map. The view must be
 * set before registration, because the listeners use it unchecked.
 */
#include "shell/view/bars/TopBarViewMediator.h"

#include "app/ICoreSystems.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/event/AppointmentTickEvent.h"
#include "shell/event/CurrencyBalanceChangedEvent.h"
#include "shell/event/LivesChangedEvent.h"
#include "shell/model/CurrencyModel.h"
#include "shell/model/GameStateTrackingModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/ILifeModel.h"
#include "shell/view/bars/TopBarView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

TopBarViewMediator::TopBarViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , topBarView(nullptr)
    , lifeModel(locator.Resolve<ILifeModel>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , currencyModel(locator.Resolve<CurrencyModel>())
    , levelsModel(locator.Resolve<ILevelsModel>())
    , gameStateModel(locator.Resolve<GameStateTrackingModel>())
{
}

// Fills the bar from the models straight away, since the listeners only bring later changes. The
// timer is not set here and gets its first text from a tick.
void TopBarViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    topBarView = static_cast<TopBarView*>(view);
    CFonts* fonts = coreSystems != nullptr ? coreSystems->GetFonts() : nullptr;
    if (lifeModel != nullptr)
        topBarView->SetLives(lifeModel->GetLives(), lifeModel->GetMaxLives(), fonts);
    if (currencyModel != nullptr)
    {
        topBarView->SetHardCurrency(currencyModel->GetHardCurrencyBalance(), fonts);
        topBarView->SetSoftCurrency(currencyModel->GetSoftCurrencyBalance(), fonts);
    }
}

void TopBarViewMediator::OnRegister()
{
    // The listeners below keep this pointer by value, so the fonts have to outlive them. The timer
    // tick fetches them anew each time.
    CFonts* fonts = coreSystems != nullptr ? coreSystems->GetFonts() : nullptr;
    AddContextListener(CurrencyBalanceChangedEvent::CHANGED,
                       [this, fonts](const Flash::Event& event)
                       {
                           // The cast is unchecked: whoever dispatches CHANGED must send a
                           // CurrencyBalanceChangedEvent. The balances shown are those in the
                           // event, and the model is not asked again.
                           const auto& changed = static_cast<const CurrencyBalanceChangedEvent&>(event);
                           topBarView->SetSoftCurrency(changed.softCurrencyBalance, fonts);
                           topBarView->SetHardCurrency(changed.hardCurrencyBalance, fonts);
                       });
    AddContextListener(LivesChangedEvent::LIVES_UPDATED,
                       [this, fonts](const Flash::Event& event)
                       {
                           // Without a life model the maximum is 0, so SetLives still prints the
                           // number but disables the add button: 3 < 0 is false.
                           const unsigned int maxLives = lifeModel != nullptr ? lifeModel->GetMaxLives() : 0;
                           topBarView->SetLives(static_cast<const LivesChangedEvent&>(event).lives, maxLives, fonts);
                       });
    AddContextListener(AppointmentTickEvent::TICK, [this](const Flash::Event&) { OnTimerTick(); });
    // Set-up, enabling and freezing change nothing the bar shows.
    for (const CStringId& type : {TopBarEvent::SETUP_TOP_BAR, TopBarEvent::ENABLE_TOP_BAR, TopBarEvent::DISABLE_TOP_BAR,
                                  TopBarEvent::FREEZE_SOFT_CURRENCY_VIEW, TopBarEvent::UNFREEZE_SOFT_CURRENCY_VIEW})
        AddContextListener(type, [](const Flash::Event&) {});
    AddContextListener(TopBarEvent::SHOW_TOP_BAR, [this](const Flash::Event&) { topBarView->SlideIn(); });
    AddContextListener(TopBarEvent::HIDE_TOP_BAR, [this](const Flash::Event&) { topBarView->SlideOut(); });
    // The button pointers are null when the view has no scene; the bar then simply has nothing to
    // tap.
    if (GenericSwitcher::ButtonViewController* button = topBarView->GetAddSoftCurrencyButton())
        button->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event&) { OnSoftCurrencyClicked(); });
    if (GenericSwitcher::ButtonViewController* button = topBarView->GetAddHardCurrencyButton())
        button->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event&) { OnHardCurrencyClicked(); });
    if (GenericSwitcher::ButtonViewController* button = topBarView->GetAddLivesButton())
        button->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event&) { OnLivesClicked(); });
}

void TopBarViewMediator::OnTimerTick()
{
    // Both are needed, one for the time and lives and the other for fonts and localisation. If
    // either is missing the timer keeps its present text.
    if (lifeModel == nullptr || coreSystems == nullptr)
        return;
    // The lives go along with the time because they decide what is shown: 4 of 5 with 90 seconds
    // left gives a clock for 90, while 5 of 5 gives the full text and ignores the time.
    topBarView->SetLivesTimer(static_cast<int>(lifeModel->GetTimeToNextLifeRegeneration()), lifeModel->GetLives(),
                              lifeModel->GetMaxLives(), coreSystems->GetFonts(), coreSystems->GetLocalizationSystem());
}

// Built anew for each tap, so it describes the state at that moment. With level 12 played last, a
// tap during play gives INGAME with 12 and a tap elsewhere gives MAP, also with 12.
SP<ProductPlacement> TopBarViewMediator::GetPlacementFromState() const
{
    // Level 0 stands in when there is no levels model.
    const int levelId = levelsModel != nullptr ? static_cast<int>(levelsModel->GetLastPlayedLevelId()) : 0;
    // Without a tracking model the tap counts as coming from the map.
    const bool inLevel =
        gameStateModel != nullptr && gameStateModel->GetGameState() == GameStateTrackingModel::GAME_STATE;
    return SP<ProductPlacement>(
        new ProductPlacement(inLevel ? ProductPlacement::INGAME : ProductPlacement::MAP, levelId));
}

void TopBarViewMediator::OnLivesClicked()
{
    // The three click handlers differ only in the event type, which selects the view to open.
    Dispatch(PaymentViewEvent(PaymentViewEvent::SHOW_BUY_LIVES_VIEW, 0, GetPlacementFromState(), 0));
}

void TopBarViewMediator::OnSoftCurrencyClicked()
{
    Dispatch(PaymentViewEvent(PaymentViewEvent::SHOW_PAYMENT_VIEW_SOFT_CURRENCY, 0, GetPlacementFromState(), 0));
}

void TopBarViewMediator::OnHardCurrencyClicked()
{
    Dispatch(PaymentViewEvent(PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY, 0, GetPlacementFromState(), 0));
}
