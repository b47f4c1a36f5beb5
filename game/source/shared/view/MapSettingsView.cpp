/*
 * Supplies the settings panel with the map's scene and adds a leave button and a back-to-map
 * button, created from the scene object the base constructor has set up.
 */
#include "shared/view/MapSettingsView.h"

#include "shared/view/DialogButtonFactory.h"

const CStringId MapSettingsView::SCENE("map_settings_view");

MapSettingsView::MapSettingsView(Robotlegs::ServiceLocator& locator, CSceneObject* parent,
                                 const std::function<void()>& leaveAction)
    : SettingsPanelView(locator, SCENE, parent, "button_green_2", leaveAction)
{
    leaveButton = DialogButtonFactory::Create(GetSceneObject(), "button_green_3");
    backButton = DialogButtonFactory::Create(GetSceneObject(), "button_back_to_map");
}

MapSettingsView::~MapSettingsView() {}
