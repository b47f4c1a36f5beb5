#include "shell/model/Tutorial/DelayedOverlayTutorial.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/TutorialEvent.h"
#include "shell/model/Tutorial/TutorialParameters.h"
#include "shell/view/TutorialOverlayView.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerManager.h"

DelayedOverlayTutorial::DelayedOverlayTutorial(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId,
                                               const CString& overlayClassName, float delaySeconds)
    : Tutorial(locator, tutorialId, groupId, overlayClassName)
    , timerManager(locator.Resolve<Flash::TimerManager>())
    , delaySeconds(delaySeconds)
    , hasCell(false)
    , column(0)
    , row(0)
{
    if (timerManager == nullptr)
        timerManager = &Flash::TimerManager::Get();
}

DelayedOverlayTutorial::~DelayedOverlayTutorial() { CancelPendingOverlay(); }

void DelayedOverlayTutorial::Activate()
{
    Dispatch(TutorialEvent(TutorialEvent::TUTORIAL_ACTIVATED, nullptr, nullptr));
    CancelPendingOverlay();
    pendingOverlay = timerManager->CreateDelayedExecution(
        delaySeconds,
        [this]()
        {
            pendingOverlay = SP<Flash::Timer>();
            CreateOverlayAndPlayIntro();
        },
        Flash::Timer::REPEAT_NONE);
}

void DelayedOverlayTutorial::Deactivate()
{
    CancelPendingOverlay();
    Tutorial::Deactivate();
}

// Also when the overlay waited for a panel to close.
void DelayedOverlayTutorial::OnOverlayCreated()
{
    if (hasCell && GetCurrentOverlayView() != nullptr)
        GetCurrentOverlayView()->FrameCell(column, row);
}

void DelayedOverlayTutorial::FrameCellOf(const TutorialParameters& parameters)
{
    hasCell = parameters.GetParameter("column", column) && parameters.GetParameter("row", row);
}

void DelayedOverlayTutorial::CancelPendingOverlay()
{
    if (pendingOverlay.IsNull())
        return;
    pendingOverlay->Stop();
    timerManager->RemoveTimer(pendingOverlay);
    pendingOverlay = SP<Flash::Timer>();
}
