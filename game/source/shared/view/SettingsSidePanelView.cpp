/*
 * Builds a side panel from a named scene, with a leave button, a back button and toggles for sound
 * and music. A scene that can't be made is replaced by an empty one, and controls that aren't
 * found stay null, so the setters check before they use them. The leave action doesn't run on a
 * press but in Remove, and only if leaveRequested is set by then.
 */
#include "shared/view/SettingsSidePanelView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "genericswitcher/view/ToggleButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/DialogButtonFactory.h"
#include "wexmoorcommon/sound/SoundService.h"

const CStringId LevelSettingsView::SCENE_NAME("level_settings_view");

SP<ManagedSceneObject> SettingsSidePanelView::CreatePanelScene(Robotlegs::ServiceLocator& locator,
                                                               const CStringId& sceneName)
{
    // Runs in the constructor's initializer list, before the assets member is set, so it resolves
    // the asset manager itself.
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    SP<ManagedSceneObject> scene = assets != nullptr ? assets->CreateSceneObject(sceneName) : SP<ManagedSceneObject>();
    // The pointer can be null, or it can hold a wrapper without an object. Both cases get the
    // empty scene, so that the constructor and MakeToggle have a root to search.
    if (scene.IsNull() || scene->Get() == nullptr)
    {
        CLog::Error("SettingsSidePanelView: no scene for id %u; the panel is empty", sceneName.GetId());
        scene = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    return scene;
}

SettingsSidePanelView::SettingsSidePanelView(Robotlegs::ServiceLocator& locator, CSceneObject* parent,
                                             const CStringId& sceneName, const char* backButtonName,
                                             const std::function<void()>& leaveAction)
    : DialogView(locator, CreatePanelScene(locator, sceneName), parent, false, false, LOCATION_LEFT)
    , assets(locator.Resolve<IAssetManager>())
    , leaveAction(leaveAction)
    , leaveRequested(false)
{
    CSceneObject* root = GetSceneObject();
    leaveButton = DialogButtonFactory::Create(root, "button_green_3");
    backButton = DialogButtonFactory::Create(root, backButtonName);
    // The sound toggle passes this id as its off sound, while the music toggle uses the click
    // sound in both directions.
    static const CStringId NO_SOUND("NOSOUND");
    soundToggle = MakeToggle("button_green_0", "icon_sound",
                             GenericSwitcher::ButtonViewController::DEFAULT_BUTTON_CLICK_SOUND, NO_SOUND);
    musicToggle =
        MakeToggle("button_green_2", "icon_music", GenericSwitcher::ButtonViewController::DEFAULT_BUTTON_CLICK_SOUND,
                   GenericSwitcher::ButtonViewController::DEFAULT_BUTTON_CLICK_SOUND);
    // Set before the first ScreenSizeChanged call, which is made by hand here so that the panel
    // starts out with the current screen size.
    layouts = assets != nullptr ? assets->GetSceneObjectLayouts(sceneName) : nullptr;
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
}

SettingsSidePanelView::~SettingsSidePanelView()
{
    // The controls go in the reverse of the order they were made, before the base class that was
    // given their scene is destroyed.
    musicToggle.reset();
    soundToggle.reset();
    backButton.reset();
    leaveButton.reset();
}

std::unique_ptr<GenericSwitcher::ToggleButtonViewController>
SettingsSidePanelView::MakeToggle(const char* buttonName, const char* iconName, const CStringId& onSound,
                                  const CStringId& offSound)
{
    CSceneObject* button = GetSceneObject()->Find(CStringId(buttonName));
    // The icon is looked up below its button, not in the whole scene, so several buttons may use
    // the same icon name.
    CSceneObject* icon = button != nullptr ? button->Find(CStringId(iconName)) : nullptr;
    if (button == nullptr || icon == nullptr)
    {
        CLog::Error("SettingsSidePanelView: the panel has no switch \"%s\" with \"%s\"", buttonName, iconName);
        return nullptr;
    }
    static const CStringId ON("on");
    static const CStringId OFF("off");
    return std::make_unique<GenericSwitcher::ToggleButtonViewController>(*button, *icon, onSound, offSound, ON, OFF);
}

void SettingsSidePanelView::SetSoundButtonState(bool on)
{
    if (soundToggle)
        soundToggle->SetButtonState(on);
}

void SettingsSidePanelView::SetMusicButtonState(bool on)
{
    if (musicToggle)
        musicToggle->SetButtonState(on);
}

// The qualified name calls the base version directly; a plain Close() here would call this method
// again without end.
void SettingsSidePanelView::Close() { ModalView::Close(); }

void SettingsSidePanelView::Remove()
{
    if (leaveRequested)
    {
        // Cleared before the action runs, so that a second Remove, even one caused by the action
        // itself, can't run it twice.
        leaveRequested = false;
        if (leaveAction)
            leaveAction();
    }
    if (CSceneObject* object = GetSceneObject())
        object->RemoveFromParent();
}

void SettingsSidePanelView::Update(const CTimer&)
{
    // Read on every update, so the music toggle follows changes made outside this panel. The sound
    // toggle has no such polling and changes here only through SetSoundButtonState.
    if (WexmoorCommon::SoundService* sounds = WexmoorCommon::SoundService::mInstance)
        SetMusicButtonState(sounds->IsMusicEnabled());
}

void SettingsSidePanelView::MenuButtonPressed(const Flash::Event&) { Close(); }

LevelSettingsView::LevelSettingsView(Robotlegs::ServiceLocator& locator, CSceneObject* parent,
                                     const std::function<void()>& leaveAction)
    : SettingsSidePanelView(locator, parent, SCENE_NAME, "button_back_to_game", leaveAction)
{
}
