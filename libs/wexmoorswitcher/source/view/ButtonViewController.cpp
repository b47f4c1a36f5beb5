/*
 * Turns a scene object into a touch button: the constructor attaches an input component, whose
 * touch events play named tracks on the object and its children. Touch down plays the press track
 * and the click sound, while touch up and moving outside both play the release track. Each
 * listener captures the controller by raw pointer together with a weak token, and does nothing
 * once the controller that owns the token is gone.
 */
#include "genericswitcher/view/ButtonViewController.h"

#include "core/animation/CSceneObjectAnimations.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/view/ISoundPlayer.h"
#include "wexmoorcommon/flash/TouchEvent.h"

namespace GenericSwitcher
{
const CStringId ButtonViewController::DEFAULT_BUTTON_CLICK_SOUND("Button_Clicked");

// The unnamed flag has no effect. The appear track is only stored here; the button starts out in
// its idle track.
ButtonViewController::ButtonViewController(CSceneObject& object, bool, const CStringId& appear, const CStringId& idle,
                                           const CStringId& press, const CStringId& release, const CStringId& disable,
                                           const CStringId& clickSound)
    : ViewController(object)
    , input(nullptr)
    , appearAnimation(appear)
    , idleAnimation(idle)
    , pressAnimation(press)
    , releaseAnimation(release)
    , disableAnimation(disable)
    , clickSound(clickSound)
    , lifetime(std::make_shared<int>(0))
{
    input = new SceneObjectInput(&object, false);
    object.SetComponent(input);
    // Owner listeners added through the controller's dispatcher land on this same component,
    // behind the three registered below.
    eventDispatcher = input;
    // The controller's own reactions come before the owner's listeners.
    const std::weak_ptr<int> alive = lifetime;
    input->AddEventListener(Flash::TouchEvent::DOWN,
                            [this, alive](const Flash::Event& event)
                            {
                                if (!alive.expired())
                                    OnTouchDown(event);
                            });
    input->AddEventListener(Flash::TouchEvent::UP,
                            [this, alive](const Flash::Event& event)
                            {
                                if (!alive.expired())
                                    OnTouchUp(event);
                            });
    input->AddEventListener(Flash::TouchEvent::MOVE_OUTSIDE,
                            [this, alive](const Flash::Event& event)
                            {
                                if (!alive.expired())
                                    OnTouchMoveOutside(event);
                            });
    PlayTrack(idleAnimation);
}

void ButtonViewController::PlayTrack(const CStringId& name) const
{
    CSceneObjectAnimations::PlayForChildren(sceneObject, name, 0.0f);
}

void ButtonViewController::SetEnabled(bool enabled)
{
    // Enabling has no track of its own and reuses the release track, so enabling a button that is
    // already enabled plays that track again.
    input->GetTouchButton().SetEnabled(enabled);
    PlayTrack(enabled ? releaseAnimation : disableAnimation);
}

void ButtonViewController::OnTouchDown(const Flash::Event&)
{
    PlayTrack(pressAnimation);
    PlayTouchSound();
}

void ButtonViewController::OnTouchUp(const Flash::Event&) { PlayTrack(releaseAnimation); }

void ButtonViewController::OnTouchMoveOutside(const Flash::Event&) { PlayTrack(releaseAnimation); }

void ButtonViewController::PlayTouchSound() const
{
    // Without an installed sound player the button works silently.
    if (ISoundPlayer::mInstance != nullptr)
        ISoundPlayer::mInstance->PlaySound(clickSound);
}
} // namespace GenericSwitcher
