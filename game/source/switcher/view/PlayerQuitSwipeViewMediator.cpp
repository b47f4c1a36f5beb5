/*
 * Carries the player's choice on the quit swipe to the game: continuing asks for the booster
 * selection to be restored and closes the swipe, while quitting closes it, records the reason and
 * ends the game. The quitting flag is set once and never reset here, so after a quit neither
 * button acts again. The swipe can also be closed from outside by HIDE_END_GAME_SWIPE.
 */
#include "switcher/view/PlayerQuitSwipeViewMediator.h"

#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IGameFailureResults.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ModalViewEvent.h"
#include "switcher/event/BoosterSelectViewEvent.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/view/PlayerQuitSwipeView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

PlayerQuitSwipeViewMediator::PlayerQuitSwipeViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , swipe(nullptr)
    , failureResults(locator.Resolve<GenericSwitcher::IGameFailureResults>())
    , quitting(false)
{
}

// Takes off listeners that are still on, since they capture this; after an earlier removal the
// list is empty and nothing happens.
PlayerQuitSwipeViewMediator::~PlayerQuitSwipeViewMediator() { OnRemove(); }

void PlayerQuitSwipeViewMediator::OnSetDerivedView(Robotlegs::View* newView)
{
    swipe = dynamic_cast<PlayerQuitSwipeView*>(newView);
}

void PlayerQuitSwipeViewMediator::OnRegister()
{
    if (swipe == nullptr)
        return;
    AddContextListener(EndGameSwipeEvent::HIDE_END_GAME_SWIPE, [this](const Flash::Event&) { swipe->Close(); });
    Listen(swipe->GetContinueButton(), &PlayerQuitSwipeViewMediator::OnContinueGameClicked);
    Listen(swipe->GetQuitButton(), &PlayerQuitSwipeViewMediator::OnEndGameClicked);
}

void PlayerQuitSwipeViewMediator::OnRemove()
{
    // Removal needs both the button and the id it gave out, which is why Listen stores them as a
    // pair.
    for (const SButtonListener& listener : buttonListeners)
        listener.button->RemoveEventListener(Flash::TouchEvent::UP, listener.id);
    buttonListeners.clear();
}

void PlayerQuitSwipeViewMediator::Listen(GenericSwitcher::ButtonViewController* button,
                                         void (PlayerQuitSwipeViewMediator::*handler)())
{
    if (button == nullptr)
        return;
    const unsigned long id =
        button->AddEventListener(Flash::TouchEvent::UP, [this, handler](const Flash::Event&) { (this->*handler)(); });
    buttonListeners.push_back(SButtonListener{button, id});
}

void PlayerQuitSwipeViewMediator::OnContinueGameClicked()
{
    // Once the game is ending, the booster selection must not be asked for again.
    if (quitting)
        return;
    Dispatch(BoosterSelectViewEvent(BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_RESTORE));
    swipe->Close();
}

void PlayerQuitSwipeViewMediator::OnEndGameClicked()
{
    // A second tap, or a tap while the swipe still slides in, ends nothing more.
    if (quitting || !swipe->GetHasSlidIn())
        return;
    // Set before anything else is called, so a tap or back press that arrives during the close
    // finds the quit already under way.
    quitting = true;
    swipe->Close();
    // The reason is recorded before GAME_ENDED goes out, so that listeners of that event can
    // already find it.
    if (failureResults != nullptr)
        failureResults->AppendGameFailureResult(GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_QUIT);
    Dispatch(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_ENDED));
}

void PlayerQuitSwipeViewMediator::OnBackButtonPressed(const Flash::Event& event)
{
    if (swipe == nullptr)
        return;
    // Back counts as continuing, so it restores the booster selection too, but only once the swipe
    // is fully in and no quit has begun. The press itself is passed on to the swipe in either
    // case.
    if (swipe->GetHasSlidIn() && !quitting)
        Dispatch(BoosterSelectViewEvent(BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_RESTORE));
    swipe->BackButtonPressed(event);
}
