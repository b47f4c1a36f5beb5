/*
 * Sets the creature with id stealId playing its knock-out animations, then completes at once
 * without waiting for them.
 */
#include "switcher/view/playback/step/KnockOutStealPlaybackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"

const CStringId KnockOutStealPlaybackStep::KNOCK_OUT("knockOut");
const CStringId KnockOutStealPlaybackStep::KNOCKED_OUT("knockedOut");

KnockOutStealPlaybackStep::KnockOutStealPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                                                     unsigned int stealId)
    : BoardPlaybackStep(timelines, boardView, false), stealId(stealId)
{
}

void KnockOutStealPlaybackStep::Start()
{
    const SP<BoardObjectView> creature = GetBoardView().GetBoardObjectViewById(stealId);
    // The creature may have left the board, or have no animation controller; the step still
    // completes, so playback isn't held up.
    if (!creature.IsNull() && creature->GetAnimationController() != nullptr)
    {
        CVector<CStringId> names;
        names.PushBack(KNOCK_OUT);
        names.PushBack(KNOCKED_OUT);
        // Plays the names in order and repeats the last, so the creature stays in knockedOut.
        creature->GetAnimationController()->PlayAnimationsLoopLast(names);
    }
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
