#pragma once
// The buttons of dialogs and panels: a named child of a scene made a button with the usual
// tracks ("OnAppear", "Idle", "OnPress", "OnRelease", "Disable") and the default click sound.

#include "core/strings/CStringId.h"
#include "genericswitcher/view/ButtonViewController.h"

#include <memory>

class CSceneObject;

class DialogButtonFactory
{
public:
    // The usual tracks, for buttons made by hand (a button class of its own).
    static const CStringId APPEAR_TRACK;
    static const CStringId IDLE_TRACK;
    static const CStringId PRESS_TRACK;
    static const CStringId RELEASE_TRACK;
    static const CStringId DISABLE_TRACK;

    // Null, with the name logged, when the scene has no such child.
    static std::unique_ptr<GenericSwitcher::ButtonViewController>
    Create(CSceneObject* scene, const char* childName,
           const CStringId& clickSound = GenericSwitcher::ButtonViewController::DEFAULT_BUTTON_CLICK_SOUND);
};
