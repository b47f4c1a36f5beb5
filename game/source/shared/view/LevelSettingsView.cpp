/*
 * Adds a leave button and a back-to-game button to the shared settings panel, which takes the
 * scene, the music toggle's name and the leave action. Both are created from the scene object that
 * the base constructor has set up.
 */
#include "shared/view/LevelSettingsView.h"

#include "genericswitcher/view/ButtonViewController.h"
#include "shared/view/DialogButtonFactory.h"

const CStringId LevelSettingsView::SCENE_NAME("level_settings_view");

LevelSettingsView::LevelSettingsView(Robotlegs::ServiceLocator& locator, CSceneObject* parent,
                                     const std::function<void()>& leaveAction)
    : SettingsPanelView(locator, SCENE_NAME, parent, "button_green_2", leaveAction)
{
    leaveButton = DialogButtonFactory::Create(GetSceneObject(), "button_green_3");
    backButton = DialogButtonFactory::Create(GetSceneObject(), "button_back_to_game");
}

// The buttons go before the panel's scene.
LevelSettingsView::~LevelSettingsView()
{
    backButton.reset();
    leaveButton.reset();
}
