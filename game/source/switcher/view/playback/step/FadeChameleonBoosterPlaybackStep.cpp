/*
 * Starts the "transform" animation on a chameleon already on the board and ends the step at once.
 * The animation runs on without the step, so this code neither removes the view nor learns when it
 * has finished.
 */
#include "switcher/view/playback/step/FadeChameleonBoosterPlaybackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"

const CStringId FadeChameleonBoosterPlaybackStep::TRANSFORM("transform");

FadeChameleonBoosterPlaybackStep::FadeChameleonBoosterPlaybackStep(GenericSwitcher::TimelineManager& timelines,
                                                                   IBoardView& boardView, unsigned int chameleonId)
    : BoardPlaybackStep(timelines, boardView, true), chameleonId(chameleonId)
{
}

void FadeChameleonBoosterPlaybackStep::Start()
{
    // The chameleon may have left the board by now; the step then only dispatches its end.
    const SP<BoardObjectView> view = GetBoardView().GetBoardObjectViewById(chameleonId);
    if (!view.IsNull() && view->GetAnimationController() != nullptr)
        view->GetAnimationController()->PlayAnimationOnce(TRANSFORM);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
