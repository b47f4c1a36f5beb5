#include "shell/model/Tutorial/TutorialBossPreLevel2.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TopBarEvent.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialBossPreLevel2::TutorialBossPreLevel2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayBossPowerUpsSymbol")
{
}

bool TutorialBossPreLevel2::TutorialApplies(const TutorialParameters& /*parameters*/) const
{
    // Until the first boss level is won.
    return IsLevelLocked(5);
}

bool TutorialBossPreLevel2::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    return IsAfter(hook, parameters, "TutorialOverlaySoftCurrencySymbol");
}

bool TutorialBossPreLevel2::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::BOSS_DIFFICULTY_SELECTED;
}

void TutorialBossPreLevel2::Deactivate()
{
    Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    Tutorial::Deactivate();
}

// The dialog it explains was closed without a choice: the lesson comes again with the dialog.
bool TutorialBossPreLevel2::ShouldAbandon(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::BOSS_DIFFICULTY_SELECTION_CLOSED;
}
