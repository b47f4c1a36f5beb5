#include "shell/model/Tutorial/TutorialChameleon.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TutorialEvent.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

namespace
{
const int CHAMELEON_BOOSTER = 8;
// The level whose board holds the first chameleons, and the level the booster's lesson waits for.
const int CHAMELEON_LEVEL = 10;
const int LAST_LEVEL_LOCKED = 33;
} // namespace

const char* const TutorialChameleon::BOOSTER_OVERLAY = "TutorialOverlayChameleonBoosterSymbol";

TutorialChameleon::TutorialChameleon(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayChameleonLevelSymbol")
    , boosterOverlay(BOOSTER_OVERLAY)
    , afterBooster(false)
    , boosterLessonOwed(false)
{
}

bool TutorialChameleon::TutorialApplies(const TutorialParameters& /*parameters*/) const
{
    return IsLevelLocked(LAST_LEVEL_LOCKED);
}

bool TutorialChameleon::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // The booster's lesson left unfinished with its level is owed: the booster it explains was spent
    // there, so it comes again as the next level starts, and waits behind that level's own lesson.
    if (GetState() != ELessonState::UNFINISHED)
        boosterLessonOwed = false;
    else if (afterBooster)
        boosterLessonOwed = true;
    afterBooster = IsHookWithValue(hook, parameters, TutorialHooks::BOOSTER_USED, "boosterId", CHAMELEON_BOOSTER) ||
                   (boosterLessonOwed && hook == TutorialHooks::SWITCHER_STARTED);
    return afterBooster || (hook == TutorialHooks::SWITCHER_STARTED && IsOnLevel(parameters, CHAMELEON_LEVEL));
}

bool TutorialChameleon::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED || hook == TutorialHooks::SHOW_BUY_BOOSTER;
}
