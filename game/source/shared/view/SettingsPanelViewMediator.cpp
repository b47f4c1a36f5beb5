/*
 * Ties a settings panel to the rest of the game: presses on its two toggles leave as mute events,
 * and the panel is given the audio handler's current states when the mediator registers. Each
 * listener is kept in clicks next to its button, so that OnRemove can take off exactly what
 * OnRegister put on.
 */
#include "shared/view/SettingsPanelViewMediator.h"

#include "app/IAudioHandler.h"
#include "genericswitcher/view/ToggleButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/view/SettingsPanelView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

SettingsPanelViewMediator::SettingsPanelViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, true), panel(nullptr), audioHandler(locator.Resolve<IAudioHandler>())
{
}

void SettingsPanelViewMediator::OnClick(GenericSwitcher::ButtonViewController* button,
                                        const std::function<void()>& handler)
{
    if (button == nullptr)
        return;
    // The lambda copies handler, because the caller's function object is a temporary that ends
    // with the OnClick call, while the listener stays until OnRemove.
    clicks.emplace_back(button,
                        button->AddEventListener(Flash::TouchEvent::UP, [handler](const Flash::Event&) { handler(); }));
}

void SettingsPanelViewMediator::OnRegister()
{
    if (panel == nullptr)
        return;
    OnClick(panel->GetSoundToggle(), [this]() { Dispatch(ToggleMutedEvent(ToggleMutedEvent::TOGGLE_SOUND_MUTED)); });
    OnClick(panel->GetMusicToggle(), [this]() { Dispatch(ToggleMutedEvent(ToggleMutedEvent::TOGGLE_MUSIC_MUTED)); });
    if (audioHandler != nullptr)
    {
        panel->SetSoundButtonState(audioHandler->GetSound());
        panel->SetMusicButtonState(audioHandler->GetMusic());
    }
}

void SettingsPanelViewMediator::OnRemove()
{
    for (const auto& click : clicks)
        click.first->RemoveEventListener(Flash::TouchEvent::UP, click.second);
    clicks.clear();
}
