/*
 * Explains booster recharging when a new turn begins and a refilling booster is used up. The turn
 * hook triggers a scan of the boosters model, and the lesson then ends on an overlay button, on
 * SHOW_BUY_BOOSTER or once a booster is used.
 */
#include "shell/model/Tutorial/TutorialFirstBoosterRechargeExplanation.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/AppointmentBooster.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialFirstBoosterRechargeExplanation::TutorialFirstBoosterRechargeExplanation(Robotlegs::ServiceLocator& locator,
                                                                                 int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayBoosterRechargeSymbol")
    , boostersModel(locator.Resolve<BoostersModel>())
{
}

bool TutorialFirstBoosterRechargeExplanation::ShouldActivate(const CStringId& hook,
                                                             const TutorialParameters& /*parameters*/)
{
    // The hook is compared first, so the booster list is scanned only on a new turn and not for
    // every hook.
    return hook == TutorialHooks::NEW_TURN && HasBoosterWithZeroAmount();
}

bool TutorialFirstBoosterRechargeExplanation::ShouldDeactivate(const CStringId& hook,
                                                               const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED || hook == TutorialHooks::SHOW_BUY_BOOSTER ||
           hook == TutorialHooks::BOOSTER_USED;
}

bool TutorialFirstBoosterRechargeExplanation::HasBoosterWithZeroAmount() const
{
    if (boostersModel == nullptr)
        return false;
    const CVector<SP<Booster>>& boosters = boostersModel->GetBoosters();
    for (int i = 0; i < boosters.GetSize(); ++i)
    {
        // Boosters of other kinds give null from the cast and are passed over, so one of them with
        // an amount of zero does not start the lesson.
        const AppointmentBooster* refilling = dynamic_cast<const AppointmentBooster*>(boosters[i].Get());
        // Both conditions are needed: an amount of 0 while IsAvailable is still true does not
        // count, and the scan moves on. The first booster that meets both ends the search.
        if (refilling != nullptr && refilling->GetAmount() == 0 && !refilling->IsAvailable())
            return true;
    }
    return false;
}
