/*
 * Sorts the kinds of panel by fixed rules that keep no state: which outlive their screen, which
 * screen each may open on, which end the play, and how each is worded in text. OpensOn falls back
 * on OutlivesScreen for kinds it does not list, so the two have to be changed together.
 */
#include "shell/model/Tutorial/LessonPanel.h"

#include "shell/model/OnScreen.h"

namespace LessonPanel
{
// Tutorial asks this when a panel opens while the back key has a lesson set aside: for these kinds
// the lesson stays aside, for others it waits behind the panel and comes back when one closes.
bool OutlivesScreen(ELessonPanel kind)
{
    return kind == ELessonPanel::SHOP || kind == ELessonPanel::NO_NETWORK || kind == ELessonPanel::BUY_DIALOG ||
           kind == ELessonPanel::PURCHASE_OUTCOME || kind == ELessonPanel::SHELL_DIALOG;
}

bool OpensOn(ELessonPanel kind, EScreen screen)
{
    switch (kind)
    {
    case ELessonPanel::NONE:
    case ELessonPanel::COUNT:
        return false;
    case ELessonPanel::LEVEL_SETTINGS:
    case ELessonPanel::BOOSTER_CONFIRM:
    case ELessonPanel::QUIT_SWIPE:
    case ELessonPanel::OUT_OF_MOVES_OFFER:
    case ELessonPanel::LEVEL_END_DIALOG:
    case ELessonPanel::LEVEL_WON:
    case ELessonPanel::GOAL_SWIPE:
    case ELessonPanel::LEVEL_DIALOG:
        return screen == EScreen::LEVEL;
    // The boss level's difficulty is chosen on the map, and again on the level for a retry.
    case ELessonPanel::BOSS_DIFFICULTY:
        return screen == EScreen::MAP || screen == EScreen::LEVEL;
    case ELessonPanel::MAP_LEVEL_DIALOG:
    case ELessonPanel::MAP_DIALOG:
        return screen == EScreen::MAP;
    case ELessonPanel::MENU_DIALOG:
        return screen == EScreen::MAIN_MENU;
    default:
        // The five kinds of OutlivesScreen arrive here: SHOP opens on MAP or LEVEL alike, but not
        // on NONE. A new kind listed neither above nor there opens nowhere.
        return OutlivesScreen(kind) && screen != EScreen::NONE;
    }
}

bool EndsPlay(ELessonPanel kind) { return kind == ELessonPanel::LEVEL_END_DIALOG || kind == ELessonPanel::LEVEL_WON; }

// The texts are literals, so the pointer stays valid and must not be freed. NONE, COUNT and a kind
// without a case all give "no panel", so a new kind needs its own case to be told apart.
const char* Name(ELessonPanel kind)
{
    switch (kind)
    {
    case ELessonPanel::LEVEL_SETTINGS:
        return "the level's settings";
    case ELessonPanel::BOOSTER_CONFIRM:
        return "the booster's confirm panel";
    case ELessonPanel::QUIT_SWIPE:
        return "the quit swipe";
    case ELessonPanel::OUT_OF_MOVES_OFFER:
        return "the out-of-moves offer";
    case ELessonPanel::LEVEL_END_DIALOG:
        return "the level's end dialog";
    case ELessonPanel::BOSS_DIFFICULTY:
        return "the difficulty dialog";
    case ELessonPanel::SHOP:
        return "a shop";
    case ELessonPanel::NO_NETWORK:
        return "\"No network\"";
    case ELessonPanel::BUY_DIALOG:
        return "a buy dialog";
    case ELessonPanel::PURCHASE_OUTCOME:
        return "a purchase's outcome";
    case ELessonPanel::SHELL_DIALOG:
        return "a dialog of the shell";
    case ELessonPanel::LEVEL_WON:
        return "the won level's dialogs";
    case ELessonPanel::GOAL_SWIPE:
        return "the level's goals";
    case ELessonPanel::LEVEL_DIALOG:
        return "a dialog of the level";
    case ELessonPanel::MAP_LEVEL_DIALOG:
        return "the map's level dialog";
    case ELessonPanel::MAP_DIALOG:
        return "a dialog of the map";
    case ELessonPanel::MENU_DIALOG:
        return "the main menu's settings";
    default:
        return "no panel";
    }
}
} // namespace LessonPanel
