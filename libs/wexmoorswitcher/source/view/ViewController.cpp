/*
 * Shows or hides a view's scene object, where showing means following the parent's visibility, and
 * holds the shared sound player pointer, null until one is set.
 */
#include "genericswitcher/view/ViewController.h"

#include "core/scene/CSceneObject.h"
#include "genericswitcher/view/ISoundPlayer.h"

namespace GenericSwitcher
{
ISoundPlayer* ISoundPlayer::mInstance = nullptr;

void ViewController::SetVisible(bool visible)
{
    if (sceneObject != nullptr)
        sceneObject->SetVisibility(visible ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
}
} // namespace GenericSwitcher
