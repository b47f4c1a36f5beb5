#include "shell/model/Tutorial/TutorialFirstLevelFailedPopup.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TopBarEvent.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialFirstLevelFailedPopup::TutorialFirstLevelFailedPopup(Robotlegs::ServiceLocator& locator, int tutorialId,
                                                             int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayLevelFailedSymbol")
{
}

bool TutorialFirstLevelFailedPopup::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::FAIL_GAME_OVER_DIALOG_SHOWN;
}

// The dialog's buttons; the map's start after them is the game's own, and the screen's switch
// has ended the lesson by then.
bool TutorialFirstLevelFailedPopup::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::GAME_OVER_DIALOG_RETRY || hook == TutorialHooks::GAME_OVER_DIALOG_CLOSED;
}

void TutorialFirstLevelFailedPopup::Activate()
{
    Dispatch(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    Tutorial::Activate();
}

void TutorialFirstLevelFailedPopup::Deactivate()
{
    Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    Tutorial::Deactivate();
}
