/*
 * Turns touches on the level dialog's play and close buttons, and connection events from the
 * context, into events for the rest of the game. OnSetDerivedView supplies the view that
 * OnRegister needs; without one nothing is wired up. The tap, back and connect handlers ask IsOpen
 * first, so a dialog already on its way out is not acted on again. Button listeners go through
 * ListenForUp, which records them for OnRemove to take off.
 */
#include "shared/view/LevelInfoDialogViewMediator.h"

#include "boss/model/BossDifficultySelectionEnum.h"
#include "boss/view/BossEvent.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/LevelInfoCloseButtonClickedEvent.h"
#include "shared/event/LevelInfoPlayButtonClickedEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shared/view/LevelInfoDialogView.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "shell/model/ILifeModel.h"
#include "wexmoorcommon/flash/TouchEvent.h"

const CStringId LevelInfoDialogViewMediator::BOOSTER_SLOT_1("booster1");
const CStringId LevelInfoDialogViewMediator::BOOSTER_SLOT_2("booster2");
const CStringId LevelInfoDialogViewMediator::BOOSTER_SLOT_3("booster3");
// Whirlwind, shovel, chameleon.
const unsigned int LevelInfoDialogViewMediator::OFFERED_BOOSTERS[3] = {6, 5, 8};

LevelInfoDialogViewMediator::LevelInfoDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, true), view(nullptr), lives(locator.Resolve<ILifeModel>())
{
}

// Repeats the removal for a mediator destroyed without OnRemove. After a normal removal the list
// is empty and this does nothing.
LevelInfoDialogViewMediator::~LevelInfoDialogViewMediator() { LevelInfoDialogViewMediator::OnRemove(); }

void LevelInfoDialogViewMediator::OnSetDerivedView(Robotlegs::View* newView)
{
    // A view of another type becomes null here, which OnRegister and the handlers check for.
    view = dynamic_cast<LevelInfoDialogView*>(newView);
}

void LevelInfoDialogViewMediator::OnRegister()
{
    if (view == nullptr)
        return;
    ListenForUp(view->GetPlayButton(), &LevelInfoDialogViewMediator::OnPlayButtonClicked);
    ListenForUp(view->GetCloseButton(), &LevelInfoDialogViewMediator::OnCloseButtonClicked);
    AddContextListener(GenericSwitcher::ConnectEvent::TRY_CONNECT,
                       [this](const Flash::Event& event) { OnToplistConnectClicked(event); });
    AddContextListener(ConnectionStateChangedEvent::CHANGED,
                       [this](const Flash::Event& event) { OnConnectionStateChanged(event); });
    CreateBoosterViews();
}

void LevelInfoDialogViewMediator::OnRemove()
{
    // The recorded buttons must still exist at this point, since the removal calls through their
    // pointers.
    for (const SButtonListener& listener : buttonListeners)
        listener.button->RemoveEventListener(Flash::TouchEvent::UP, listener.id);
    buttonListeners.clear();
}

// Skips a missing button, so the dialog's other button still gets its listener. The handlers take
// no arguments; the lambda drops the event.
void LevelInfoDialogViewMediator::ListenForUp(GenericSwitcher::ButtonViewController* button,
                                              void (LevelInfoDialogViewMediator::*handler)())
{
    if (button == nullptr)
        return;
    const unsigned long id =
        button->AddEventListener(Flash::TouchEvent::UP, [this, handler](const Flash::Event&) { (this->*handler)(); });
    // The id is what removes this listener later, so it is kept together with its button.
    buttonListeners.push_back(SButtonListener{button, id});
}

void LevelInfoDialogViewMediator::CreateBoosterViews()
{
    CreateBoosterView(BOOSTER_SLOT_1, OFFERED_BOOSTERS[0]);
    CreateBoosterView(BOOSTER_SLOT_2, OFFERED_BOOSTERS[1]);
    CreateBoosterView(BOOSTER_SLOT_3, OFFERED_BOOSTERS[2]);
}

void LevelInfoDialogViewMediator::CreateBoosterView(const CStringId&, unsigned int) {}

void LevelInfoDialogViewMediator::OnBoosterPanelClicked(const Flash::Event&) {}

// False without a view, so a handler that has passed this check may use the view directly.
bool LevelInfoDialogViewMediator::IsOpen() const { return view != nullptr && !view->IsClosed() && !view->IsClosing(); }

// An ordinary level ends in a single CLICKED event. A boss level with 0 lives ends in
// NOT_ENOUGH_LIVES; with 1 or more, or without a lives model, the top bar is shown and the
// difficulty selection follows with EASY.
void LevelInfoDialogViewMediator::OnPlayButtonClicked()
{
    if (!IsOpen())
        return;
    // Read before the close, whose CLOSED event lets the modal layer take the dialog off its
    // stack.
    const unsigned int levelId = view->GetLevelId();
    // Play goes on at once: no slide-out.
    view->ModalView::Close();
    if (!view->IsBossLevel())
    {
        Dispatch(LevelInfoPlayButtonClickedEvent(LevelInfoPlayButtonClickedEvent::CLICKED, levelId));
        return;
    }
    // Without a lives model the shell checks the lives when the level starts.
    if (lives != nullptr && lives->GetLives() == 0)
    {
        Dispatch(NotEnoughLivesEvent(NotEnoughLivesEvent::NOT_ENOUGH_LIVES, levelId));
        return;
    }
    // Sent here because this path does not go through CloseDialog, which shows the bars on the
    // other ways out.
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    Dispatch(BossEvent(BossEvent::SHOW_DIFFICULTY_SELECTION, levelId, &BossDifficultySelectionEnum::EASY));
}

void LevelInfoDialogViewMediator::OnCloseButtonClicked()
{
    // A second tap, or a tap after the back button, finds the dialog closing.
    if (IsOpen())
        DialogSpecificCloseButtonClicked();
}

void LevelInfoDialogViewMediator::DialogSpecificCloseButtonClicked() { CloseDialog(); }

// Shared by the close button, the back button and the toplist connect. It tests only for a view:
// the callers check IsOpen, and without that a second call would send the three events again.
void LevelInfoDialogViewMediator::CloseDialog()
{
    if (view == nullptr)
        return;
    view->Close();
    Dispatch(LevelInfoCloseButtonClickedEvent());
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    Dispatch(BottomBarEvent(BottomBarEvent::SHOW_BOTTOM_BAR));
}

void LevelInfoDialogViewMediator::OnBackButtonPressed(const Flash::Event&)
{
    if (IsOpen())
        CloseDialog();
}

void LevelInfoDialogViewMediator::OnToplistConnectClicked(const Flash::Event&)
{
    if (IsOpen())
        CloseDialog();
}

// Does not ask IsOpen: the connect tap has already closed the dialog, and its level's toplist is
// still refreshed if the mediator hears the new state.
void LevelInfoDialogViewMediator::OnConnectionStateChanged(const Flash::Event& event)
{
    const ConnectionStateChangedEvent* changed = dynamic_cast<const ConnectionStateChangedEvent*>(&event);
    if (view == nullptr || changed == nullptr ||
        changed->state != GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK)
        return;
    // The cache is invalidated before the update is requested, so that the update is not met with
    // old entries.
    Dispatch(ToplistInvalidateCacheEvent(view->GetLevelId()));
    Dispatch(UpdateToplistEvent(view->GetLevelId(), true));
}
