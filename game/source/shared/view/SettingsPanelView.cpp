/*
 * Builds a settings panel on the left side: loads its scene, finds the sound and music toggles and
 * applies the layout for the current screen size. A missing scene or toggle is logged and the
 * panel goes on without it. Leaving has two steps: Close starts it, and Remove, which the modal
 * layer calls at once or after the slide, runs the action if a quit was requested.
 */
#include "shared/view/SettingsPanelView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "genericswitcher/view/ToggleButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/sound/SoundService.h"

const char* const SettingsPanelView::SOUND_TOGGLE = "button_green_0";
const char* const SettingsPanelView::SOUND_ICON = "icon_sound";
const char* const SettingsPanelView::MUSIC_ICON = "icon_music";
const CStringId SettingsPanelView::NO_SOUND("NOSOUND");

namespace
{
const CStringId ON_GROUP("on");
const CStringId OFF_GROUP("off");
const CStringId BUTTON_CLICKED("Button_Clicked");

SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator, const CStringId& scene)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    SP<ManagedSceneObject> created = assets != nullptr ? assets->CreateSceneObject(scene) : SP<ManagedSceneObject>();
    // Catches three cases: no asset manager, no scene created, and a scene that holds no object.
    // The base class then still receives a managed object.
    if (created.IsNull() || created->Get() == nullptr)
    {
        CLog::Error("SettingsPanelView: no scene for id %u; the panel is empty", scene.GetId());
        created = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    return created;
}

// Null, logged, when the panel lacks the button or its icon.
std::unique_ptr<GenericSwitcher::ToggleButtonViewController> CreateToggle(CSceneObject* root, const char* name,
                                                                          const char* icon, const CStringId& onSound,
                                                                          const CStringId& offSound)
{
    CSceneObject* button = root != nullptr ? root->Find(CStringId(name)) : nullptr;
    // Searched under the button rather than the whole panel, so an icon of the same name elsewhere
    // is not picked up.
    CSceneObject* sprites = button != nullptr ? button->Find(CStringId(icon)) : nullptr;
    if (button == nullptr || sprites == nullptr)
    {
        CLog::Error("SettingsPanelView: the panel has no toggle \"%s\" with \"%s\"", name, icon);
        return nullptr;
    }
    return std::make_unique<GenericSwitcher::ToggleButtonViewController>(*button, *sprites, onSound, offSound, ON_GROUP,
                                                                         OFF_GROUP);
}
} // namespace

// CreateScene runs as an argument to the base class, before assetManager is set, which is why it
// resolves the asset manager itself.
SettingsPanelView::SettingsPanelView(Robotlegs::ServiceLocator& locator, const CStringId& scene, CSceneObject* parent,
                                     const char* musicToggleName, const std::function<void()>& action)
    : DialogView(locator, CreateScene(locator, scene), parent, false, false, LOCATION_LEFT)
    , assetManager(locator.Resolve<IAssetManager>())
    , action(action)
    , quitRequested(false)
{
    CSceneObject* root = GetSceneObject();
    // This toggle has NO_SOUND as its off sound, while the music toggle clicks the same way in
    // both directions.
    soundToggle = CreateToggle(root, SOUND_TOGGLE, SOUND_ICON, BUTTON_CLICKED, NO_SOUND);
    musicToggle = CreateToggle(root, musicToggleName, MUSIC_ICON,
                               GenericSwitcher::ButtonViewController::DEFAULT_BUTTON_CLICK_SOUND,
                               GenericSwitcher::ButtonViewController::DEFAULT_BUTTON_CLICK_SOUND);
    // Set before ScreenSizeChanged below, which does nothing while layouts is null.
    if (assetManager != nullptr)
        layouts = assetManager->GetSceneObjectLayouts(scene);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
}

SettingsPanelView::~SettingsPanelView() {}

// Names ModalView's version directly, so a Close that DialogView might define is not run.
void SettingsPanelView::Close() { ModalView::Close(); }

void SettingsPanelView::Remove()
{
    // Cleared first: the action may close or remove the panel again.
    if (quitRequested)
    {
        quitRequested = false;
        // The action must not destroy this panel, whose scene object is still detached below. If
        // it calls Remove again, the cleared flag makes that call only detach.
        if (action)
            action();
    }
    if (CSceneObject* object = GetSceneObject())
        object->RemoveFromParent();
}

void SettingsPanelView::Update(const CTimer&)
{
    // Follows the sound service at every update, so the toggle also shows a change made elsewhere,
    // and a state from SetMusicButtonState lasts only until the next one. The sound toggle is not
    // polled and changes through SetSoundButtonState.
    if (musicToggle && WexmoorCommon::SoundService::mInstance != nullptr)
        musicToggle->SetButtonState(WexmoorCommon::SoundService::mInstance->IsMusicEnabled());
}

void SettingsPanelView::SetSoundButtonState(bool on)
{
    if (soundToggle)
        soundToggle->SetButtonState(on);
}

void SettingsPanelView::SetMusicButtonState(bool on)
{
    if (musicToggle)
        musicToggle->SetButtonState(on);
}
