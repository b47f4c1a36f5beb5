/*
 * Connects the booster offer's buttons to the rest of the game. OnSetDerivedView stores the view,
 * OnRegister adds the button listeners, and OnRemove takes them off again. Both buttons and the
 * back button end in CloseView, which closes the dialog and announces the end of the suggestion; a
 * purchase adds its own event after that.
 */
#include "switcher/view/SuggestedBoosterViewMediator.h"

#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/service/IProductAndItemTypeHandler.h"
#include "switcher/event/BoosterSuggestionFinishedEvent.h"
#include "switcher/view/SuggestedBoosterView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

SuggestedBoosterViewMediator::SuggestedBoosterViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, true), view(nullptr), products(locator.Resolve<IProductAndItemTypeHandler>())
{
}

// The qualified call runs this class's OnRemove directly. If it has run before, the list is empty
// and nothing happens.
SuggestedBoosterViewMediator::~SuggestedBoosterViewMediator() { SuggestedBoosterViewMediator::OnRemove(); }

void SuggestedBoosterViewMediator::OnSetDerivedView(Robotlegs::View* newView)
{
    // A view of another type becomes null here, and the methods that use the view check for that.
    view = dynamic_cast<SuggestedBoosterView*>(newView);
}

void SuggestedBoosterViewMediator::OnRegister()
{
    if (view == nullptr)
        return;
    // A free offer has a buy button without action.
    if (view->GetPrice() != 0)
        ListenForUp(view->GetBuyButton(), &SuggestedBoosterViewMediator::OnBuyButtonClicked);
    ListenForUp(view->GetExitButton(), &SuggestedBoosterViewMediator::CloseView);
}

void SuggestedBoosterViewMediator::OnRemove()
{
    // The list holds plain button pointers, so this must run while the view's buttons still exist.
    // The handlers capture this and may not stay registered beyond it.
    for (const SButtonListener& listener : buttonListeners)
        listener.button->RemoveEventListener(Flash::TouchEvent::UP, listener.id);
    buttonListeners.clear();
}

void SuggestedBoosterViewMediator::ListenForUp(GenericSwitcher::ButtonViewController* button,
                                               void (SuggestedBoosterViewMediator::*handler)())
{
    // The view has no button when its scene lacks the object for it.
    if (button == nullptr)
        return;
    const unsigned long id =
        button->AddEventListener(Flash::TouchEvent::UP, [this, handler](const Flash::Event&) { (this->*handler)(); });
    buttonListeners.push_back(SButtonListener{button, id});
}

void SuggestedBoosterViewMediator::OnBackButtonPressed(const Flash::Event&) { CloseView(); }

void SuggestedBoosterViewMediator::CloseView()
{
    // A second tap, or the back button after a tap, finds the suggestion over.
    if (view == nullptr || view->IsClosed() || view->IsClosing())
        return;
    view->Close();
    Dispatch(BoosterSuggestionFinishedEvent(BoosterSuggestionFinishedEvent::FINISHED));
    Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
}

void SuggestedBoosterViewMediator::OnBuyButtonClicked()
{
    if (view == nullptr || view->IsClosed() || view->IsClosing())
        return;
    // Both ids are read before CloseView, so nothing is asked of the view once it is closing. The
    // finished event therefore goes out before the purchase event, and without a product handler
    // the package is 0.
    const unsigned int boosterId = view->GetBoosterId();
    const int levelId = static_cast<int>(view->GetLevelId());
    CloseView();
    const Vedozorari::ProductPackageType package =
        products != nullptr ? products->GetProductPackageForBoosterId(boosterId) : 0;
    Dispatch(BuyProductPackageEvent(BuyProductPackageEvent::TRY_BUY, package,
                                    SP<ProductPlacement>(new ProductPlacement(ProductPlacement::INGAME, levelId))));
}
