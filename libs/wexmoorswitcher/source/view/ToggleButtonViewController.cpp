/*
 * Adds an on/off state to the touch button: each touch up flips the state, then shows the sprite
 * group and plays the sound that belong to the new state, after the base class has played its
 * release track. The state starts as off, but the constructor selects no sprite group; the first
 * SetButtonState or touch up does.
 */
#include "genericswitcher/view/ToggleButtonViewController.h"

#include "core/scene/CSceneObject.h"
#include "genericswitcher/view/ISoundPlayer.h"
#include "genericswitcher/view/ISpriteGroupComponent.h"

namespace GenericSwitcher
{
ToggleButtonViewController::ToggleButtonViewController(CSceneObject& button, CSceneObject& spriteObject,
                                                       const CStringId& onSound, const CStringId& offSound,
                                                       const CStringId& onGroup, const CStringId& offGroup)
    : ButtonViewController(button, false, CStringId("OnAppear"), CStringId("Idle"), CStringId("OnPress"),
                           CStringId("OnRelease"), CStringId("Disable"), DEFAULT_BUTTON_CLICK_SOUND)
    , state(false)
    , onGroup(onGroup)
    , offGroup(offGroup)
    , spriteObject(&spriteObject)
    , onSound(onSound)
    , offSound(offSound)
{
}

// Sets the state from code, with no sound and no animation track, unlike a touch.
void ToggleButtonViewController::SetButtonState(bool on)
{
    state = on;
    SetMultiSpriteGroup(on ? onGroup : offGroup);
}

void ToggleButtonViewController::SetMultiSpriteGroup(const CStringId& group)
{
    if (ISpriteGroupComponent* sprites = spriteObject->GetComponent<ISpriteGroupComponent>())
        sprites->SetSpriteGroup(group);
}

void ToggleButtonViewController::OnTouchUp(const Flash::Event& event)
{
    ButtonViewController::OnTouchUp(event);
    // Flipped before the choices below, so a touch on a button that is off selects onGroup and
    // onSound.
    state = !state;
    SetMultiSpriteGroup(state ? onGroup : offGroup);
    if (ISoundPlayer::mInstance != nullptr)
        ISoundPlayer::mInstance->PlaySound(state ? onSound : offSound);
}
} // namespace GenericSwitcher
