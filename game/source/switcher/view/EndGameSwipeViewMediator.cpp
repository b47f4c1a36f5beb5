#include "switcher/view/EndGameSwipeViewMediator.h"

#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BoosterEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/service/IProductAndItemTypeHandler.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/model/GrowthRateModel.h"
#include "switcher/view/EndGameSwipeView.h"
#include "vedozorari-common/money/Money.h"
#include "wexmoorcommon/flash/TouchEvent.h"

EndGameSwipeViewMediator::EndGameSwipeViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , swipe(nullptr)
    , boosters(locator.Resolve<GenericSwitcher::SwitcherBoostersModel>())
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
    , communication(locator.Resolve<GrellSwitcherCommunication>())
    , progress(locator.Resolve<GenericSwitcher::IItemTargetProgressModel>())
    , growthRate(locator.Resolve<GrowthRateModel>())
    , products(locator.Resolve<IProductAndItemTypeHandler>())
    , canClose(false)
    , ended(false)
{
}

EndGameSwipeViewMediator::~EndGameSwipeViewMediator() { OnRemove(); }

void EndGameSwipeViewMediator::OnSetDerivedView(Robotlegs::View* newView)
{
    swipe = dynamic_cast<EndGameSwipeView*>(newView);
}

void EndGameSwipeViewMediator::OnRegister()
{
    if (swipe == nullptr)
        return;
    // Without a price (no store, or offline) the offline button stands in for the buy one.
    swipe->SetupBoosterBundleView(GetBundlePrice(products));
    AddContextListener(EndGameSwipeEvent::HIDE_END_GAME_SWIPE, [this](const Flash::Event&) { OnHideEndGameSwipe(); });
    Listen(swipe->GetBuyButton(), &EndGameSwipeViewMediator::OnContinueButtonClicked);
    Listen(swipe->GetOfflineBuyButton(), &EndGameSwipeViewMediator::OnNoPriceContinueButtonClicked);
    Listen(swipe->GetGiveUpButton(), &EndGameSwipeViewMediator::OnEndGameClicked);
    swipe->SetGrowthParameters(progress != nullptr ? progress->GetItemTargetProgresses()
                                                   : CVector<SP<GenericSwitcher::ItemTargetProgress>>(),
                               growthRate != nullptr ? growthRate->GetGrowthRate() : 0u);
}

// Offline the bundle cannot be bought whatever price an earlier run kept: the offline button.
long long EndGameSwipeViewMediator::GetBundlePrice(const IProductAndItemTypeHandler* products)
{
    const SP<Vedozorari::Money> price =
        products != nullptr && products->IsOnline()
            ? products->GetPriceToUseForPackage(static_cast<Vedozorari::ProductPackageType>(EXTRA_MOVES_BUNDLE_PACKAGE))
            : SP<Vedozorari::Money>();
    return price.IsNull() ? -1 : price->GetCents() / 100;
}

void EndGameSwipeViewMediator::OnRemove()
{
    for (const SButtonListener& listener : buttonListeners)
        listener.button->RemoveEventListener(Flash::TouchEvent::UP, listener.id);
    buttonListeners.clear();
}

void EndGameSwipeViewMediator::Listen(Flash::IEventDispatcher* button, void (EndGameSwipeViewMediator::*handler)())
{
    if (button == nullptr)
        return;
    const unsigned long id =
        button->AddEventListener(Flash::TouchEvent::UP, [this, handler](const Flash::Event&) { (this->*handler)(); });
    buttonListeners.push_back(SButtonListener{button, id});
}

void EndGameSwipeViewMediator::OnContinueButtonClicked()
{
    if (boosters != nullptr && boosters->HasBooster(EXTRA_MOVES_BOOSTER_ID))
    {
        // The player's own, used by the player's tap.
        Dispatch(GenericSwitcher::UseBoosterEvent(GenericSwitcher::UseBoosterEvent::USE_BOOSTER, EXTRA_MOVES_BOOSTER_ID,
                                                  true));
        Dispatch(GenericSwitcher::GameTurnEvent(GenericSwitcher::GameTurnEvent::NEW_TURN));
        swipe->Close();
        swipe->ShowSwitcherBarOnRetry();
    }
    else
    {
        // The swipe stays until the shell reports the purchase.
        Dispatch(BoosterEvent(BoosterEvent::USE_AS_SOON_AS_AVAILABLE, EXTRA_MOVES_BOOSTER_ID));
        const SP<ProductPlacement> placement(
            new ProductPlacement(ProductPlacement::POST, level != nullptr ? level->GetId() : 0));
        // The shell's product helper names the package that sells the booster.
        const Vedozorari::ProductPackageType package =
            products != nullptr ? products->GetProductPackageForBoosterId(EXTRA_MOVES_BOOSTER_ID)
                                : static_cast<Vedozorari::ProductPackageType>(EXTRA_MOVES_BUNDLE_PACKAGE);
        Dispatch(BuyProductPackageEvent(BuyProductPackageEvent::TRY_BUY, package, placement));
    }
    if (communication != nullptr)
        communication->HideTopBar();
}

void EndGameSwipeViewMediator::OnNoPriceContinueButtonClicked()
{
    Dispatch(ConnectionViewEvent(ConnectionViewEvent::NO_NETWORK));
}

void EndGameSwipeViewMediator::OnEndGameClicked() { EndGame(); }

void EndGameSwipeViewMediator::OnBackButtonPressed(const Flash::Event&)
{
    // Before the slide-in has ended the back button does nothing here.
    if (!canClose)
        return;
    canClose = false;
    EndGame();
}

void EndGameSwipeViewMediator::EndGame()
{
    // A second tap, or the back button after a tap, ends nothing more.
    if (ended)
        return;
    ended = true;
    swipe->Close();
    if (communication != nullptr)
        communication->HideTopBar();
    Dispatch(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_ENDED));
}

void EndGameSwipeViewMediator::OnHideEndGameSwipe()
{
    // A purchase whose answer was lost completes when the balances settle it, after its failure
    // dropped the wait for the booster: the booster it delivered is used here, or the level would
    // stay at no moves with nothing to tap.
    if (boosters != nullptr && boosters->HasBooster(EXTRA_MOVES_BOOSTER_ID))
    {
        Dispatch(GenericSwitcher::UseBoosterEvent(GenericSwitcher::UseBoosterEvent::USE_BOOSTER, EXTRA_MOVES_BOOSTER_ID,
                                                  false));
        Dispatch(GenericSwitcher::GameTurnEvent(GenericSwitcher::GameTurnEvent::NEW_TURN));
    }
    swipe->Close();
    swipe->ShowSwitcherBarOnRetry();
}
