/*
 * Turns taps on the level settings panel into actions: the sound and music toggles dispatch mute
 * events, the back button closes the panel, and the leave button closes it with a request to quit.
 * Each button listener is recorded with its id when added, so that OnRemove can take off exactly
 * those. When the panel later reports its close, the quit request decides whether the tutorial
 * hooks are told to hold for the quit swipe.
 */
#include "switcher/view/LevelSettingsViewMediator.h"

#include "app/IAudioHandler.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/view/ToggleButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ModalViewEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/view/LevelSettingsView.h"
#include "switcher/model/tutorial/SwitcherTutorialHookDispatcher.h"
#include "wexmoorcommon/flash/TouchEvent.h"

LevelSettingsViewMediator::LevelSettingsViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, true)
    , view(nullptr)
    , audio(locator.Resolve<IAudioHandler>())
    , hooks(locator.Resolve<SwitcherTutorialHookDispatcher>())
{
}

// The listeners capture this and must not outlive it. OnRemove empties its list, so running it
// again after an earlier removal does nothing. The qualified name makes plain that this class's
// own version runs, as it would from a destructor anyway.
LevelSettingsViewMediator::~LevelSettingsViewMediator() { LevelSettingsViewMediator::OnRemove(); }

void LevelSettingsViewMediator::OnSetDerivedView(Robotlegs::View* newView)
{
    view = dynamic_cast<LevelSettingsView*>(newView);
}

void LevelSettingsViewMediator::OnRegister()
{
    // Without a settings view there is nothing to listen to, and the click handlers rely on view
    // being set.
    if (view == nullptr)
        return;
    AddContextListener(ModalViewEvent::CLOSED, [this](const Flash::Event& event) { OnDialogClosed(event); });
    GenericSwitcher::ToggleButtonViewController* sound = view->GetSoundToggle();
    GenericSwitcher::ToggleButtonViewController* music = view->GetMusicToggle();
    if (sound != nullptr)
        buttonListeners.push_back(SButtonListener{
            sound, sound->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event&)
                                           { Dispatch(ToggleMutedEvent(ToggleMutedEvent::TOGGLE_SOUND_MUTED)); })});
    if (music != nullptr)
        buttonListeners.push_back(SButtonListener{
            music, music->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event&)
                                           { Dispatch(ToggleMutedEvent(ToggleMutedEvent::TOGGLE_MUSIC_MUTED)); })});
    ListenForUp(view->GetLeaveButton(), &LevelSettingsViewMediator::OnEndLevelClicked);
    ListenForUp(view->GetBackButton(), &LevelSettingsViewMediator::OnBackToGameClicked);
    if (audio != nullptr)
    {
        // The toggles are given the audio handler's present state once, on registering, so the
        // panel opens showing the settings in force.
        view->SetSoundButtonState(audio->GetSound());
        view->SetMusicButtonState(audio->GetMusic());
    }
}

void LevelSettingsViewMediator::OnRemove()
{
    // The buttons are held by plain pointers, so they must still exist when this runs.
    for (const SButtonListener& listener : buttonListeners)
        listener.button->RemoveEventListener(Flash::TouchEvent::UP, listener.id);
    buttonListeners.clear();
}

void LevelSettingsViewMediator::ListenForUp(GenericSwitcher::ButtonViewController* button,
                                            void (LevelSettingsViewMediator::*handler)())
{
    // A panel may lack a button; it then simply gets no listener.
    if (button == nullptr)
        return;
    const unsigned long id =
        button->AddEventListener(Flash::TouchEvent::UP, [this, handler](const Flash::Event&) { (this->*handler)(); });
    buttonListeners.push_back(SButtonListener{button, id});
}

// Left for the quit swipe, which opens once the panel has slid out, the lessons stay aside: the
// swipe is asked for before the panel has gone. A view tells of its close once.
void LevelSettingsViewMediator::OnDialogClosed(const Flash::Event& event)
{
    const ModalViewEvent* closed = dynamic_cast<const ModalViewEvent*>(&event);
    // The event arrives from the shared context and may tell of another dialog, so its view is
    // compared by address with this one.
    if (closed == nullptr || view == nullptr || &closed->view != view || hooks == nullptr)
        return;
    if (view->IsQuitRequested())
        hooks->HoldPanel(ELessonPanel::QUIT_SWIPE);
}

void LevelSettingsViewMediator::OnBackToGameClicked() { view->Close(); }

void LevelSettingsViewMediator::OnEndLevelClicked()
{
    // A panel already closed by the back button must not be turned into a quit by a late tap on
    // the leave button.
    if (view->IsClosed())
        return;
    // Asked for before the close: a panel that never moved the cameras is removed within it.
    view->SetQuit(true);
    view->Close();
}
