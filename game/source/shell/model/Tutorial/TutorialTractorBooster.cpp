/*
 * A lesson for level 8 about booster 4, started on SWITCHER_STARTED if the player holds at least
 * one. It ends when that booster is selected or the overlay is clicked.
 */
#include "shell/model/Tutorial/TutorialTractorBooster.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialTractorBooster::TutorialTractorBooster(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayBoosterTractorSymbol")
    , boostersModel(locator.Resolve<BoostersModel>())
{
    // Id 4 returns in the amount check and the BOOSTER_SELECTED check; all three must name the
    // same booster.
    FrameBooster(4);
}

bool TutorialTractorBooster::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 8);
}

bool TutorialTractorBooster::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return HasTractorBoosterWithAtLeastOneAmount() && hook == TutorialHooks::SWITCHER_STARTED;
}

// Another booster chosen leaves the lesson about this one standing.
bool TutorialTractorBooster::ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters)
{
    return hook == TutorialHooks::OVERLAY_CLICKED ||
           IsHookWithValue(hook, parameters, TutorialHooks::BOOSTER_SELECTED, "boosterId", 4);
}

bool TutorialTractorBooster::HasTractorBoosterWithAtLeastOneAmount() const
{
    // No model, no such booster or an amount of 0 all mean the lesson cannot start.
    if (boostersModel == nullptr)
        return false;
    const SP<Booster> booster = boostersModel->GetBooster(4);
    return !booster.IsNull() && booster->GetAmount() > 0;
}
