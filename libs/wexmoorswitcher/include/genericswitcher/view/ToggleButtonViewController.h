#pragma once
// A button with an on/off state shown through a sprite group (sound and music switches): each
// click flips it and plays the matching sound; a press plays no click.

#include "genericswitcher/view/ButtonViewController.h"

namespace GenericSwitcher
{
class ToggleButtonViewController : public ButtonViewController
{
public:
    ToggleButtonViewController(CSceneObject& button, CSceneObject& spriteObject, const CStringId& onSound,
                               const CStringId& offSound, const CStringId& onGroup, const CStringId& offGroup);

    // From stored settings: shows the group, plays nothing.
    void SetButtonState(bool on);
    bool GetButtonState() const { return state; }
    // Nothing when the sprite object has no sprite groups.
    void SetMultiSpriteGroup(const CStringId& group);

    void OnTouchUp(const Flash::Event& event) override;
    void PlayTouchSound() const override {}

private:
    bool state;
    CStringId onGroup;
    CStringId offGroup;
    CSceneObject* spriteObject;
    CStringId onSound;
    CStringId offSound;
};
} // namespace GenericSwitcher
