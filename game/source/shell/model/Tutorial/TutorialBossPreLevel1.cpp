#include "shell/model/Tutorial/TutorialBossPreLevel1.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TopBarEvent.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialBossPreLevel1::TutorialBossPreLevel1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlaySoftCurrencySymbol")
{
}

bool TutorialBossPreLevel1::TutorialApplies(const TutorialParameters& parameters) const
{
    // The map's first boss level.
    return IsOnLevel(parameters, 4);
}

bool TutorialBossPreLevel1::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::BOSS_INTRO_COMPLETE;
}

bool TutorialBossPreLevel1::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return IsOwnButtonClick(hook);
}

void TutorialBossPreLevel1::Activate()
{
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    Tutorial::Activate();
}

// The dialog it explains was closed without a choice, or left by a choice made before its OK:
// the lesson comes again with the dialog, and none of it goes with the player into the level.
bool TutorialBossPreLevel1::ShouldAbandon(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::BOSS_DIFFICULTY_SELECTION_CLOSED || hook == TutorialHooks::BOSS_DIFFICULTY_SELECTED;
}
