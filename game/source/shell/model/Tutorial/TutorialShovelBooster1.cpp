/*
 * First of three linked shovel lessons: it applies to level 5, starts on SWITCHER_STARTED if
 * booster 5 is held, and ends when that booster is selected.
 */
#include "shell/model/Tutorial/TutorialShovelBooster1.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

// TutorialShovelBooster2 waits for this overlay symbol by name, so the two strings must match.
TutorialShovelBooster1::TutorialShovelBooster1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayBoosterShovelSymbol")
    , boostersModel(locator.Resolve<BoostersModel>())
{
    // This 5 is the booster's id, also used in the checks below; the 5 in TutorialApplies is the
    // level.
    FrameBooster(5);
}

bool TutorialShovelBooster1::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 5);
}

bool TutorialShovelBooster1::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return HasShovelBoosterWithAtLeastOneAmount() && hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialShovelBooster1::ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters)
{
    return IsHookWithValue(hook, parameters, TutorialHooks::BOOSTER_SELECTED, "boosterId", 5);
}

bool TutorialShovelBooster1::HasShovelBoosterWithAtLeastOneAmount() const
{
    if (boostersModel == nullptr)
        return false;
    const SP<Booster> booster = boostersModel->GetBooster(5);
    return !booster.IsNull() && booster->GetAmount() > 0;
}
