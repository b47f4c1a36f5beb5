#include "shell/model/Tutorial/LessonPanel.h"

#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

namespace LessonPanel
{
bool BelongsToLevel(ELessonPanel kind)
{
    return kind == ELessonPanel::LEVEL_SETTINGS || kind == ELessonPanel::BOOSTER_CONFIRM ||
           kind == ELessonPanel::QUIT_SWIPE || kind == ELessonPanel::OUT_OF_MOVES_OFFER ||
           kind == ELessonPanel::LEVEL_END_DIALOG;
}

bool BelongsToMap(ELessonPanel kind) { return kind == ELessonPanel::BOSS_DIFFICULTY; }

ELessonPanel Of(const TutorialParameters& parameters)
{
    int kind = 0;
    if (!parameters.GetParameter("panel", kind) || kind <= 0 || kind >= static_cast<int>(ELessonPanel::COUNT))
        return ELessonPanel::NONE;
    return static_cast<ELessonPanel>(kind);
}

const CStringId& Announce(ELessonPanel kind, bool open, TutorialParameters& parameters)
{
    parameters.SetParameter("panel", static_cast<int>(kind));
    return open ? TutorialHooks::PANEL_OPENED : TutorialHooks::PANEL_CLOSED;
}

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
    default:
        return "no panel";
    }
}
} // namespace LessonPanel
