#include "shell/model/Tutorial/TutorialEggsCollectable2.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialEggsCollectable2::TutorialEggsCollectable2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayEggs2Symbol")
{
}

bool TutorialEggsCollectable2::TutorialApplies(const TutorialParameters& /*parameters*/) const
{
    return IsLevelLocked(10);
}

// At the level's start, before the first swap: after a turn the eggs it frames may have hatched
// and their chicks moved.
bool TutorialEggsCollectable2::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    return IsAfter(hook, parameters, "TutorialOverlayEggs1Symbol");
}

bool TutorialEggsCollectable2::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
