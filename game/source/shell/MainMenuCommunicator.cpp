/*
 * Links the shell to the main menu module. ListenTo accepts a main menu communication, registers
 * for a fixed list of its events and dispatches them again from this actor; connection changes go
 * back through the same object. StopListening drops both the callbacks and the pointer, after
 * which updates do nothing.
 */
#include "shell/MainMenuCommunicator.h"

#include "genericswitcher/event/ConnectEvent.h"
#include "mainmenu/MainMenuCommunication.h"
#include "mainmenu/view/QuitGameEvent.h"
#include "shared/event/PlayGameEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/ToggleMutedEvent.h"

#include <typeinfo>

MainMenuCommunicator::~MainMenuCommunicator() { StopListening(); }

bool MainMenuCommunicator::WantsToListenTo(const SP<Communication>& candidate) const
{
    if (candidate.IsNull())
        return false;
    // Exact type match: a derived communication class is refused too.
    const Communication& held = *candidate;
    return typeid(held) == typeid(MainMenuCommunication);
}

void MainMenuCommunicator::ListenTo(const SP<Communication>& candidate)
{
    if (IsListening())
        StopListening();
    // A refused candidate still ends the previous link, because that was dropped first.
    if (!WantsToListenTo(candidate))
        return;
    communication = SP<MainMenuCommunication>::StaticCast(candidate);
    // The dispatcher has to be in place before the loop below registers on it.
    listeners.SetDispatcher(SP<Flash::IEventDispatcher>(communication));
    // The menu's own event objects go on to the shell.
    for (const CStringId* type :
         {&PlayGameEvent::PLAY, &GenericSwitcher::ConnectEvent::TRY_CONNECT, &GenericSwitcher::ConnectEvent::DISCONNECT,
          &ToggleMutedEvent::TOGGLE_SOUND_MUTED, &ToggleMutedEvent::TOGGLE_MUSIC_MUTED, &QuitGameEvent::QUIT_GAME,
          &RequestFacebookDialogEvent::REQUEST})
        listeners.AddEventListener(*type, [this](const Flash::Event& event) { Dispatch(event); });
}

void MainMenuCommunicator::StopListening()
{
    // Remove the callbacks, which capture this, before giving up the reference to their source.
    listeners.RemoveAllListeners();
    communication = SP<MainMenuCommunication>();
}

void MainMenuCommunicator::UpdateConnectionState(GenericSwitcher::ConnectionState state)
{
    if (communication)
        communication->UpdateConnectionState(state);
}
