/*
 * Translates level events into tutorial hooks and sends them through the communication object.
 * Initialize registers the listeners; each handler gathers parameters and ends in SendHook, the
 * single place where a hook is dispatched. Most hooks are built only while IsHeard finds a
 * listener. The class also keeps one hold per lesson panel kind, which HoldPanel takes and
 * ReleasePanel gives back.
 */
#include "switcher/model/tutorial/SwitcherTutorialHookDispatcher.h"

#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TutorialHookEvent.h"
#include "shell/model/OnScreen.h"
#include "shell/model/ScreenLife.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/event/RetryButtonClickedEvent.h"
#include "switcher/event/TileCoordinatesSelectEvent.h"

#include <utility>

SwitcherTutorialHookDispatcher::SwitcherTutorialHookDispatcher(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , levelDispatcher(locator.Resolve<Flash::IEventDispatcher>())
    , communication(locator.Resolve<GrellSwitcherCommunication>())
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
    , moveCounter(0)
    , onScreen(locator.Resolve<OnScreen>())
    , screen(ScreenLife::NumberIn(locator))
    , listeners(levelDispatcher)
{
    Initialize();
}

SwitcherTutorialHookDispatcher::~SwitcherTutorialHookDispatcher() {}

// Without a level dispatcher no listener is added, but hooks can still be sent through
// HandlePlaybackStepHook.
void SwitcherTutorialHookDispatcher::Initialize()
{
    if (levelDispatcher == nullptr)
        return;
    listeners.AddEventListener(GenericSwitcher::PlayerMoveEvent::ENDED,
                               [this](const Flash::Event& event) { OnPlayerMoveEnded(event); });
    listeners.AddEventListener(GenericSwitcher::SwapEvent::SWAP_VALID,
                               [this](const Flash::Event&) { SendHookWithCommonParameters(TutorialHooks::SWAPPED); });
    // Both booster events share one handler, which receives the hook to send and works out the
    // event class from the event's type.
    listeners.AddEventListener(GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW, [this](const Flash::Event& event)
                               { OnBoosterEvent(TutorialHooks::BOOSTER_SELECTED, event); });
    listeners.AddEventListener(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED, [this](const Flash::Event& event)
                               { OnBoosterEvent(TutorialHooks::BOOSTER_USED, event); });
    // Sent crosswise on purpose: the shell's tutorials treat the two hooks alike.
    listeners.AddEventListener(GenericSwitcher::GameOverDialogClosedEvent::CLOSED, [this](const Flash::Event&)
                               { SendHookWithCommonParameters(TutorialHooks::GAME_OVER_DIALOG_RETRY); });
    listeners.AddEventListener(RetryButtonClickedEvent::RETRY_BUTTON_CLICKED, [this](const Flash::Event&)
                               { SendHookWithCommonParameters(TutorialHooks::GAME_OVER_DIALOG_CLOSED); });
    // A cell the game proposed as a booster was chosen is not the player's choice.
    listeners.AddEventListener(
        TileCoordinatesSelectEvent::TILE_SELECTED,
        [this](const Flash::Event& event)
        {
            // This hook carries only the player flag, 1 or 0, without the level id, and is sent
            // without asking IsHeard first.
            TutorialParameters parameters;
            parameters.SetParameter("player", static_cast<const TileCoordinatesSelectEvent&>(event).byPlayer ? 1 : 0);
            SendHook(TutorialHooks::BOARD_TILE_SELECTED, std::move(parameters));
        });
}

// Adds to the given parameters. A missing level is reported as level id 0.
void SwitcherTutorialHookDispatcher::CreateCommonTutorialParameters(TutorialParameters& parameters) const
{
    parameters.SetParameter<unsigned int>("levelId", level != nullptr ? level->GetId() : 0u);
}

// The level id is written into the caller's own parameters, so it is still there after the call.
void SwitcherTutorialHookDispatcher::HandlePlaybackStepHook(const CStringId& hook, TutorialParameters& parameters)
{
    CreateCommonTutorialParameters(parameters);
    // SendHook moves from what it is given, so it gets a copy and the caller's parameters stay
    // intact.
    SendHook(hook, TutorialParameters(parameters));
}

// Holds are not counted: asking again for a kind already held changes nothing, and a single
// ReleasePanel ends the hold however often it was asked for.
void SwitcherTutorialHookDispatcher::HoldPanel(ELessonPanel kind)
{
    PanelHold& hold = asked[static_cast<int>(kind)];
    if (!hold.IsHeld())
        hold.Take(onScreen, kind, screen);
}

void SwitcherTutorialHookDispatcher::ReleasePanel(ELessonPanel kind) { asked[static_cast<int>(kind)].Release(); }

// Lets handlers skip building parameters when nobody listens for the hook event.
bool SwitcherTutorialHookDispatcher::IsHeard() const
{
    return communication != nullptr && communication->HasEventListener(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED);
}

void SwitcherTutorialHookDispatcher::SendHook(const CStringId& hook, TutorialParameters&& parameters)
{
    if (communication != nullptr)
        communication->DispatchEvent(
            TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, hook, std::move(parameters)));
}

void SwitcherTutorialHookDispatcher::SendHookWithCommonParameters(const CStringId& hook)
{
    if (!IsHeard())
        return;
    TutorialParameters parameters;
    CreateCommonTutorialParameters(parameters);
    SendHook(hook, std::move(parameters));
}

// Only swaps count as moves here; other move types neither raise the counter nor send a hook.
void SwitcherTutorialHookDispatcher::OnPlayerMoveEnded(const Flash::Event& event)
{
    const GenericSwitcher::PlayerMoveEvent& moveEvent = static_cast<const GenericSwitcher::PlayerMoveEvent&>(event);
    if (moveEvent.moveType != GenericSwitcher::PlayerMoveEvent::SWAP)
        return;
    // Counted before the listener check, so the numbering holds for a listener that joins late. If
    // two swaps pass unheard, the next one is reported as move 3.
    ++moveCounter;
    if (!IsHeard())
        return;
    TutorialParameters parameters;
    CreateCommonTutorialParameters(parameters);
    parameters.SetParameter<unsigned int>("move", moveCounter);
    SendHook(TutorialHooks::MOVE_ENDED, std::move(parameters));
}

// Expects one of the two booster events registered in Initialize. Anything other than
// SELECTED_IN_VIEW is cast to BoosterUsedEvent, so registering a further event type here needs its
// own case.
void SwitcherTutorialHookDispatcher::OnBoosterEvent(const CStringId& hook, const Flash::Event& event)
{
    if (!IsHeard())
        return;
    unsigned int boosterId = 0;
    if (event.GetType() == GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW)
        boosterId = static_cast<const GenericSwitcher::BoosterSelectEvent&>(event).boosterId;
    else
        boosterId = static_cast<const GenericSwitcher::BoosterUsedEvent&>(event).boosterId;
    TutorialParameters parameters;
    CreateCommonTutorialParameters(parameters);
    parameters.SetParameter<unsigned int>("boosterId", boosterId);
    SendHook(hook, std::move(parameters));
}
