#pragma once
// The panels and dialogs that stand over a screen, by kind. Each is held on the owner of what
// stands on screen while it is open (PanelHold), which tells its listeners of its opening and its
// close.

enum class ELessonPanel : int
{
    NONE = 0,
    // The level's settings behind the gear, also while asked for and waiting for the board.
    LEVEL_SETTINGS = 1,
    // A chosen booster's confirm panel, also while the booster waits for the board.
    BOOSTER_CONFIRM = 2,
    QUIT_SWIPE = 3,
    OUT_OF_MOVES_OFFER = 4,
    // The failed level's dialog.
    LEVEL_END_DIALOG = 5,
    // The map's difficulty dialog of a boss level.
    BOSS_DIFFICULTY = 6,
    // The shell's dialogs, which stand over every screen and outlive a change of screen.
    SHOP = 7,
    NO_NETWORK = 8,
    BUY_DIALOG = 9,
    PURCHASE_OUTCOME = 10,
    SHELL_DIALOG = 11,
    // The won level's sequence and its dialogs.
    LEVEL_WON = 12,
    // The level's goals, shown as it starts.
    GOAL_SWIPE = 13,
    // The level's other dialogs: a retry's, a booster suggested, the level's information.
    LEVEL_DIALOG = 14,
    // The map's dialog of a level.
    MAP_LEVEL_DIALOG = 15,
    // The map's other dialogs: a collection level's preview, "coming soon", an episode's lock.
    MAP_DIALOG = 16,
    // The main menu's settings.
    MENU_DIALOG = 17,
    COUNT = 18
};

enum class EScreen : int;

namespace LessonPanel
{
// The shell's dialogs stand over every screen and stay over the next one; the others go with
// their screen.
bool OutlivesScreen(ELessonPanel kind);
// The kind opens on the screen.
bool OpensOn(ELessonPanel kind, EScreen screen);
// Its opening ends the play of the screen under it: the level is won or failed.
bool EndsPlay(ELessonPanel kind);
const char* Name(ELessonPanel kind);
} // namespace LessonPanel
