#pragma once
// Makes a scene object a button: an input on it, named tracks played on press, release and
// disable, a click sound on press. Owners listen through the controller for the touch events;
// Flash::TouchEvent::UP is the click.

#include "core/strings/CStringId.h"
#include "genericswitcher/view/ViewController.h"

#include <memory>

namespace GenericSwitcher
{
class SceneObjectInput;

class ButtonViewController : public ViewController
{
public:
    static const CStringId DEFAULT_BUTTON_CLICK_SOUND;

    // Replaces any input the object had; plays the idle track on the object and its subtree.
    ButtonViewController(CSceneObject& object, bool unused, const CStringId& appear, const CStringId& idle,
                         const CStringId& press, const CStringId& release, const CStringId& disable,
                         const CStringId& clickSound);

    // A disabled button takes no touches; enabling plays the release track, disabling the
    // disable track.
    virtual void SetEnabled(bool enabled);
    virtual void OnTouchDown(const Flash::Event& event);
    virtual void OnTouchUp(const Flash::Event& event);
    virtual void OnTouchMoveOutside(const Flash::Event& event);
    virtual void PlayTouchSound() const;

    SceneObjectInput* GetInput() const { return input; }
    const CStringId& GetAppearAnimation() const { return appearAnimation; }

protected:
    void PlayTrack(const CStringId& name) const;

    SceneObjectInput* input;
    CStringId appearAnimation;
    CStringId idleAnimation;
    CStringId pressAnimation;
    CStringId releaseAnimation;
    CStringId disableAnimation;
    // A copy: the caller's id need not outlive the button.
    CStringId clickSound;
    // The input belongs to the scene object and may outlive the controller: its listeners
    // test this first.
    std::shared_ptr<int> lifetime;
};
} // namespace GenericSwitcher
