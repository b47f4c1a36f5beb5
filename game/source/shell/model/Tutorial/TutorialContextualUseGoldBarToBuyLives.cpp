/*
 * Offers a lesson about buying lives when the map starts and the player has none left but holds
 * enough hard currency. Lives and balance are read from the service on each check, so the answer
 * follows their current values. The lesson ends on a click of its own button.
 */
#include "shell/model/Tutorial/TutorialContextualUseGoldBarToBuyLives.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"
#include "shell/service/IDerarService.h"

TutorialContextualUseGoldBarToBuyLives::TutorialContextualUseGoldBarToBuyLives(Robotlegs::ServiceLocator& locator,
                                                                               int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayBuyMoreLivesSymbol")
    , derarService(locator.Resolve<IDerarService>())
{
}

bool TutorialContextualUseGoldBarToBuyLives::TutorialApplies(const TutorialParameters& /*parameters*/) const
{
    // The null test must come first, as it guards both calls; without the service the lesson does
    // not apply. The balance limit is exclusive: with 0 lives, 12 qualifies and 11 does not.
    return derarService != nullptr && derarService->GetLives() <= 0 && derarService->GetHardCurrencyBalance() > 11;
}

bool TutorialContextualUseGoldBarToBuyLives::ShouldActivate(const CStringId& hook,
                                                            const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::MAP_STARTED;
}

bool TutorialContextualUseGoldBarToBuyLives::ShouldDeactivate(const CStringId& hook,
                                                              const TutorialParameters& /*parameters*/)
{
    return IsOwnButtonClick(hook);
}
