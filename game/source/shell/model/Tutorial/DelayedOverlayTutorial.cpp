/*
 * Runs a tutorial whose overlay comes after a set delay and can frame one cell. FrameCellOf has to
 * run before the overlay is created, because OnOverlayCreated only reads the cell stored by then.
 */
#include "shell/model/Tutorial/DelayedOverlayTutorial.h"

#include "shell/model/Tutorial/TutorialParameters.h"
#include "shell/view/TutorialOverlayView.h"

DelayedOverlayTutorial::DelayedOverlayTutorial(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId,
                                               const CString& overlayClassName, float delaySeconds)
    : Tutorial(locator, tutorialId, groupId, overlayClassName), hasCell(false), column(0), row(0)
{
    SetOverlayDelay(delaySeconds);
}

// Also when the overlay waited for a panel to close.
void DelayedOverlayTutorial::OnOverlayCreated()
{
    if (hasCell && GetCurrentOverlayView() != nullptr)
        GetCurrentOverlayView()->FrameCell(column, row);
}

void DelayedOverlayTutorial::FrameCellOf(const TutorialParameters& parameters)
{
    // With only one of the two parameters given, hasCell becomes false and no cell is framed.
    hasCell = parameters.GetParameter("column", column) && parameters.GetParameter("row", row);
}
