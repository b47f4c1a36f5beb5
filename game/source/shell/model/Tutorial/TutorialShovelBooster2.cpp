/*
 * Second shovel lesson: it follows the overlay of TutorialShovelBooster1 while level 6 is locked
 * and ends when a board tile is selected.
 */
#include "shell/model/Tutorial/TutorialShovelBooster2.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialShovelBooster2::TutorialShovelBooster2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayBoosterShovelSymbolTuberkinSelection")
{
}

bool TutorialShovelBooster2::TutorialApplies(const TutorialParameters& /*parameters*/) const
{
    return IsLevelLocked(6);
}

bool TutorialShovelBooster2::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // The string is the first lesson's overlay symbol; TutorialShovelBooster3 waits for this
    // lesson's own symbol in the same way.
    return IsAfter(hook, parameters, "TutorialOverlayBoosterShovelSymbol");
}

bool TutorialShovelBooster2::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::BOARD_TILE_SELECTED;
}
