#pragma once
// The panels and dialogs a player can open where a lesson stands, by kind. Each announces its
// opening and its close once (TutorialHooks::PANEL_OPENED and PANEL_CLOSED, "panel" = the kind);
// the lessons count them, so that two of a kind, or one of each, close in any order.

#include "core/strings/CStringId.h"

class TutorialParameters;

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
    COUNT = 12
};

namespace LessonPanel
{
// The panels that go with the level screen, and with the map.
bool BelongsToLevel(ELessonPanel kind);
bool BelongsToMap(ELessonPanel kind);
// "panel" of a hook; NONE when it names none or an unknown kind.
ELessonPanel Of(const TutorialParameters& parameters);
// The hook that announces the kind open or closed; the parameters get "panel".
const CStringId& Announce(ELessonPanel kind, bool open, TutorialParameters& parameters);
const char* Name(ELessonPanel kind);
} // namespace LessonPanel
