#include "app/SceneRegistry.h"

#include "app/AssetManager.h"

#include <string>

const SceneRegistry::SSceneEntry SceneRegistry::SCENE_ENTRIES[SCENE_ENTRY_COUNT] = {
    {"grower", "res/scenes/entities/grower.xml"},
    {"carrot", "res/scenes/entities/carrot.xml"},
    {"sun", "res/scenes/entities/sun.xml"},
    {"water", "res/scenes/entities/water.xml"},
    {"onion", "res/scenes/entities/onion.xml"},
    {"strawberry", "res/scenes/entities/strawberry.xml"},
    {"apple", "res/scenes/entities/apple.xml"},
    {"appleGrumpy", "res/scenes/entities/appleGrumpy.xml"},
    {"carrotGrumpy", "res/scenes/entities/carrotGrumpy.xml"},
    {"onionGrumpy", "res/scenes/entities/onionGrumpy.xml"},
    {"strawberryGrumpy", "res/scenes/entities/strawberryGrumpy.xml"},
    {"sunGrumpy", "res/scenes/entities/sunnyGrumpy.xml"},
    {"waterGrumpy", "res/scenes/entities/waterGrumpy.xml"},
    {"antigrass", "res/scenes/entities/antigrass.xml"},
    {"grass", "res/scenes/entities/grass.xml"},
    {"lock", "res/scenes/entities/blocker_item_lock.xml"},
    {"egg", "res/scenes/entities/special_egg.xml"},
    {"eggCracked", "res/scenes/entities/special_egg_cracked.xml"},
    {"chick", "res/scenes/entities/special_chick.xml"},
    {"alligator", "res/scenes/entities/special_alligator.xml"},
    {"alligatorCrackedEgg", "res/scenes/entities/special_alligator_cracked_egg.xml"},
    {"alligatorEgg", "res/scenes/entities/special_alligator_egg.xml"},
    {"alligatorNest", "res/scenes/entities/special_alligator_nest.xml"},
    {"fountWater", "res/scenes/entities/special_fount_water.xml"},
    {"chameleon", "res/scenes/entities/chameleon.xml"},
    {"rabbit", "res/scenes/entities/special_rabbit.xml"},
    {"nullobject", "res/scenes/entities/special_rabbit.xml"},
    {"tractor", "res/scenes/entities/boosters/tractor.xml"},
    {"hunter", "res/scenes/entities/boosters/hunter.xml"},
    {"shovel", "res/scenes/entities/boosters/shovel.xml"},
    {"shuffle_tootlet", "res/scenes/entities/others/shuffle_tootlet.xml"},
    {"shuffle_feather", "res/scenes/entities/others/shuffle_feather.xml"},
    {"tootlet_heromode", "res/scenes/entities/others/tootlet_heromode.xml"},
    {"CollaborationBlock", "res/scenes/map_objects/collaboration_block.xml"},
    {"level_end_cart", "res/scenes/entities/others/level_end_cart.xml"},
    {"SelectionIconSymbol", "res/scenes/entities/SelectionIconSymbol.xml"},
    {"BoosterSelectionIcon", "res/scenes/entities/booster_selection_icon.xml"},
    {"BoosterSelectionIconTractor", "res/scenes/entities/booster_selection_icon.xml"},
    {"ProfilePictureFrameRoot", "res/scenes/map_objects/profile_picture_frame.xml"},
    {"ProfilePictureFrame", "res/scenes/map_objects/profile_picture_frame.xml"},
    {"ProfilePictureTemp", "res/scenes/map_objects/profile_picture_frame.xml"},
    {"SendLifeButton", "res/scenes/map_objects/profile_picture_frame.xml"},
    {"ToplistEntryView", "res/scenes/top_list_entry_view.xml"},
    {"matchtl_effect", "res/scenes/entities/others/matchtl_effect.xml"},
    {"match5_leaf", "res/scenes/entities/others/match5_leaf.xml"},
    {"match5_burst", "res/scenes/entities/others/match5_burst.xml"},
    {"match5_explosion", "res/scenes/entities/others/match5_explosion.xml"},
    {"match4_leaf", "res/scenes/entities/others/match4_leaf.xml"},
    {"match4_burst", "res/scenes/entities/others/match4_burst.xml"},
    {"match4_explosion", "res/scenes/entities/others/match4_explosion.xml"},
    {"default_tile_flash", "res/scenes/entities/others/default_tile_flash.xml"},
    {"match4_matched_tile_flash", "res/scenes/entities/others/match4_matched_tile_flash.xml"},
    {"match4_removed_tile_flash", "res/scenes/entities/others/match4_removed_tile_flash.xml"},
    {"match5_matched_tile_flash", "res/scenes/entities/others/match5_matched_tile_flash.xml"},
    {"match5_removed_tile_flash", "res/scenes/entities/others/match5_removed_tile_flash.xml"},
    {"matchtl_matched_tile_flash", "res/scenes/entities/others/matchtl_matched_tile_flash.xml"},
    {"chameleon_tile_flash", "res/scenes/entities/others/chameleon_tile_flash.xml"},
    {"MatchSumDisplaySymbol", "res/scenes/match_sum_display.xml"},
    {"InGameMessageSymbol", "res/scenes/in_game_message.xml"},
    {"currency_box_view_template", "res/scenes/view_templates/currency_box_view_template.xml"},
    {"message_view_template", "res/scenes/view_templates/message_view_template.xml"},
    {"multi_friend_selector_entry_view_template",
     "res/scenes/view_templates/multi_friend_selector_entry_view_template.xml"},
    {"ComingSoonBalloon", "res/scenes/map_objects/coming_soon_balloon.xml"},
    {"ComingSoonStation", "res/scenes/map_objects/coming_soon_balloon.xml"},
};

const SceneRegistry::SSceneAndLayoutEntry SceneRegistry::SCENE_AND_LAYOUT_ENTRIES[SCENE_AND_LAYOUT_ENTRY_COUNT] = {
    {"MainMenu", "menu_main"},
    {"MapView", "map_module"},
    {"BoardView", "board_view"},
    {"BackgroundView", "background_view"},
    {"InfoPanelView", "info_panel_view"},
    {"BossInfoPanelView", "boss_info_panel_view"},
    {"BoosterPanelView", "booster_panel_view"},
    {"BoosterSelectConfirmView", "booster_select_confirm_view"},
    {"TopBarView", "top_bar_view"},
    {"BottomBarView", "bottom_bar_view"},
    {"SpinnerView", "spinner_view"},
    {"buy_dialog_view", "buy_dialog_view"},
    {"buy_currency_view", "buy_currency_view"},
    {"SoftPaymentDialogView", "soft_payment_dialog_view"},
    {"HardPaymentDialogView", "hard_payment_dialog_view"},
    {"end_game_swipe_view", "end_game_swipe_view"},
    {"boss_end_game_swipe_view", "boss_end_game_swipe_view"},
    {"quit_game_swipe_view", "quit_game_swipe_view"},
    {"quit_game_view", "quit_game_view"},
    {"LevelInfoDialogView", "level_info_dialog_view"},
    {"CollectionLevelPreviewView", "collection_level_preview_view"},
    {"FacebookConnexionView", "facebook_connexion_view"},
    {"BossPreLevelInfoDialogView", "boss_prelevel_info_dialog_view"},
    {"CollaborationDialogView", "collaboration_dialog_view"},
    {"CollaborationHelpDialogView", "collaboration_help_dialog_view"},
    {"GoalSwipeView", "goal_swipe_view"},
    {"SuccessDialogView", "success_dialog_view"},
    {"SuccessBossDialogView", "success_boss_dialog_view"},
    {"SuccessCollectionDialogView", "success_collection_dialog_view"},
    {"QuitGameOverDialogView", "quit_game_over_dialog_view"},
    {"FailedGameOverDialogView", "failed_game_over_dialog_view"},
    {"BossModeFailedGameOverDialogView", "boss_mode_failed_game_over_dialog_view"},
    {"FailedCollectionGameOverDialogView", "failed_collection_game_over_dialog_view"},
    {"messages_view", "messages_view"},
    {"level_settings_view", "level_settings_view"},
    {"map_settings_view", "map_settings_view"},
    {"main_menu_settings_view", "main_menu_settings_view"},
    {"collectable_achieved_view", "collectable_achieved_view"},
    {"heroswipe", "entities/others/heroswipe"},
    {"purchasing_view", "purchasing_view"},
    {"tootlet_shuffle_message", "shuffle_message"},
    {"level_complete_banner", "entities/others/level_complete_banner"},
    {"growing_more_levels_view", "growing_more_levels"},
    {"MapBufferView", "map_buffer_view"},
    {"multi_friend_selector_dialog_view", "multi_friend_selector_dialog_view"},
};

const SceneRegistry::SSceneEntry SceneRegistry::MOVIE_CLIP_ENTRIES[MOVIE_CLIP_ENTRY_COUNT] = {
    {"blocker_item_lock", "res/scenes/entities/blocker_item_lock.xml"},
    {"item_apple", "res/scenes/entities/item_apple.xml"},
    {"item_apple_grumpy", "res/scenes/entities/item_apple_grumpy.xml"},
    {"item_apple_sprout", "res/scenes/entities/item_apple_sprout.xml"},
    {"item_carrot", "res/scenes/entities/item_carrot.xml"},
    {"item_carrot_grumpy", "res/scenes/entities/item_carrot_grumpy.xml"},
    {"item_carrot_sprout", "res/scenes/entities/item_carrot_sprout.xml"},
    {"item_onion", "res/scenes/entities/item_onion.xml"},
    {"item_onion_grumpy", "res/scenes/entities/item_onion_grumpy.xml"},
    {"item_onion_sprout", "res/scenes/entities/item_onion_sprout.xml"},
    {"item_strawberry", "res/scenes/entities/item_strawberry.xml"},
    {"item_strawberry_grumpy", "res/scenes/entities/item_strawberry_grumpy.xml"},
    {"item_strawberry_sprout", "res/scenes/entities/item_strawberry_sprout.xml"},
    {"item_sun", "res/scenes/entities/item_sun.xml"},
    {"item_sun_grumpy", "res/scenes/entities/item_sun_grumpy.xml"},
    {"item_sun_sprout", "res/scenes/entities/item_sun_sprout.xml"},
    {"item_water", "res/scenes/entities/item_water.xml"},
    {"item_water_grumpy", "res/scenes/entities/item_water_grumpy.xml"},
    {"item_water_sprout", "res/scenes/entities/item_water_sprout.xml"},
    {"special_alligator", "res/scenes/entities/special_alligator.xml"},
    {"special_alligator_cracked_egg", "res/scenes/entities/special_alligator_cracked_egg.xml"},
    {"special_alligator_egg", "res/scenes/entities/special_alligator_egg.xml"},
    {"special_alligator_nest", "res/scenes/entities/special_alligator_nest.xml"},
    {"special_antigrass", "res/scenes/entities/special_antigrass.xml"},
    {"special_chick", "res/scenes/entities/special_chick.xml"},
    {"special_egg", "res/scenes/entities/special_egg.xml"},
    {"special_egg_cracked", "res/scenes/entities/special_egg_cracked.xml"},
    {"special_fount", "res/scenes/entities/special_fount.xml"},
    {"special_fount_spent", "res/scenes/entities/special_fount_spent.xml"},
    {"special_fount_water", "res/scenes/entities/special_fount_water.xml"},
    {"special_grass", "res/scenes/entities/special_grass.xml"},
    {"special_grower", "res/scenes/entities/special_grower.xml"},
    {"special_rabbit", "res/scenes/entities/special_rabbit.xml"},
};

void SceneRegistry::Register(AssetManager& manager)
{
    for (const SSceneEntry& entry : SCENE_ENTRIES)
        manager.AddSceneIdToFilenameMapping(CStringId(entry.id), CString(entry.file));
    for (const SSceneAndLayoutEntry& entry : SCENE_AND_LAYOUT_ENTRIES)
    {
        const std::string base = std::string("res/scenes/") + entry.stem;
        manager.AddSceneAndLayoutIdsToFilenamesMapping(CStringId(entry.id), CString((base + ".xml").c_str()),
                                                       CString((base + "_layout.xml").c_str()));
    }
    for (const SSceneEntry& entry : MOVIE_CLIP_ENTRIES)
        manager.AddSceneIdToFilenameMapping(CStringId(entry.id), CString(entry.file));
}

std::string SceneRegistry::GetSceneFile(const char* id)
{
    const std::string name = id != nullptr ? id : "";
    for (const SSceneEntry& entry : SCENE_ENTRIES)
        if (name == entry.id)
            return entry.file;
    for (const SSceneAndLayoutEntry& entry : SCENE_AND_LAYOUT_ENTRIES)
        if (name == entry.id)
            return std::string("res/scenes/") + entry.stem + ".xml";
    for (const SSceneEntry& entry : MOVIE_CLIP_ENTRIES)
        if (name == entry.id)
            return entry.file;
    return std::string();
}
