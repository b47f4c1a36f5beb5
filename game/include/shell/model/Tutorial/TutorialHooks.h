#pragma once
// The named moments on which tutorials decide to start or end. Screens send them on their
// communication, whose communicator hands them to the shell's dispatcher unchanged; the shell
// raises its own there. Every tutorial hears every hook, in the order the tutorials were made.
// What stands on screen is no hook: the lessons hear it from its owner (OnScreen). A hook that
// can be a lesson's step says whether the player made it ("player"; see Tutorial::IsPlayersAct).

#include "core/strings/CStringId.h"

class TutorialHooks
{
public:
    static constexpr CStringId NEW_TURN{"TutorialHooks::NEW_TURN"};
    static constexpr CStringId SWAPPED{"TutorialHooks::SWAPPED"};
    static constexpr CStringId SWITCHER_STARTED{"TutorialHooks::SWITCHER_STARTED"};
    static constexpr CStringId BOARD_TILE_SELECTED{"TutorialHooks::BOARD_TILE_SELECTED"};
    static constexpr CStringId OVERLAY_CLICKED{"TutorialHooks::OVERLAY_CLICKED"};
    static constexpr CStringId OVERLAY_BUTTON_CLICKED{"TutorialHooks::OVERLAY_BUTTON_CLICKED"};
    // The back key on a lesson shown.
    static constexpr CStringId HIDE_TUTORIAL{"TutorialHooks::HIDE_TUTORIAL"};
    static constexpr CStringId TUTORIAL_DEACTIVATED{"TutorialHooks::TUTORIAL_DEACTIVATED"};
    static constexpr CStringId BOSS_INTRO_COMPLETE{"TutorialHooks::BOSS_INTRO_COMPLETE"};
    static constexpr CStringId BOSS_DIFFICULTY_SELECTED{"TutorialHooks::BOSS_DIFFICULTY_SELECTED"};
    static constexpr CStringId MAP_LEVEL_CLICKED{"TutorialHooks::MAP_LEVEL_CLICKED"};
    static constexpr CStringId MAP_COLLECTION_LEVEL_PREVIEW_CLOSED{
        "TutorialHooks::MAP_COLLECTION_LEVEL_PREVIEW_CLOSED"};
    static constexpr CStringId MAP_STARTED{"TutorialHooks::MAP_STARTED"};
    static constexpr CStringId MAP_LEVEL_PROGRESSION{"TutorialHooks::MAP_LEVEL_PROGRESSION"};
    static constexpr CStringId MAP_COLLECTION_VIEW_OPENED{"TutorialHooks::MAP_COLLECTION_VIEW_OPENED"};
    static constexpr CStringId MAP_COLLECTION_VIEW_CLOSED{"TutorialHooks::MAP_COLLECTION_VIEW_CLOSED"};
    static constexpr CStringId SHOW_BUY_BOOSTER{"TutorialHooks::SHOW_BUY_BOOSTER"};
    static constexpr CStringId BOOSTER_USED{"TutorialHooks::BOOSTER_USED"};
    static constexpr CStringId BOOSTER_SELECTED{"TutorialHooks::BOOSTER_SELECTED"};
    static constexpr CStringId FAIL_GAME_OVER_DIALOG_SHOWN{"TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN"};
    static constexpr CStringId GAME_OVER_DIALOG_RETRY{"TutorialHooks::GAME_OVER_DIALOG_RETRY"};
    static constexpr CStringId GAME_OVER_DIALOG_CLOSED{"TutorialHooks::GAME_OVER_DIALOG_CLOSED"};
    static constexpr CStringId HERO_MODE_STARTED{"TutorialHooks::HERO_MODE_STARTED"};
    static constexpr CStringId STEAL_CREATED{"TutorialHooks::STEAL_CREATED"};
    static constexpr CStringId MOVE_ENDED{"TutorialHooks::MOVE_ENDED"};
    static constexpr CStringId MAP_PANNED{"TutorialHooks::MAP_PANNED"};
    static constexpr CStringId TRY_BUY_PRODUCT_PACKAGE{"TutorialHooks::TRY_BUY_PRODUCT_PACKAGE"};
    // The boss difficulty dialog closed without a choice.
    static constexpr CStringId BOSS_DIFFICULTY_SELECTION_CLOSED{"TutorialHooks::BOSS_DIFFICULTY_SELECTION_CLOSED"};
};
