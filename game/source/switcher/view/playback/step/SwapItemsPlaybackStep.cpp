/*
 * Lets two pieces change places on screen, each with two tweens that run one phase after the
 * other. TweenTransformationAnimationUtil fills in the builders, and the tweens are then added
 * under the ids of the pieces. Start returns while they run, and the end of the second piece's
 * last tween completes the step.
 */
#include "switcher/view/playback/step/SwapItemsPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"
#include "switcher/view/playback/step/TweenTransformationAnimationUtil.h"
#include "wexmoorcommon/sound/SoundService.h"

using GenericSwitcher::PlaybackStepEvent;
using GenericSwitcher::TweenTransformationAnimationBuilder;

void SwapItemsPlaybackStep::Start()
{
    const SP<BoardObjectView> first = GetBoardView().GetBoardObjectViewById(firstId);
    const SP<BoardObjectView> second = GetBoardView().GetBoardObjectViewById(secondId);
    if (first.IsNull() || second.IsNull() || first->GetSceneObject() == nullptr || second->GetSceneObject() == nullptr)
    {
        // Nothing to move: the queue must not wait for tweens that never come.
        CLog::Error("SwapItemsPlaybackStep: object %u or %u has no view; the swap is not shown", firstId, secondId);
        DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY);
        return;
    }
    // From where the pieces are now, which is not their tile centre while they still move.
    const Math::CVector3f p1 = first->GetSceneObject()->GetTransformation().translation;
    // Both positions are copied before any tween is added, so each piece heads for the place where
    // the other one stood at the start.
    const Math::CVector3f p2 = second->GetSceneObject()->GetTransformation().translation;
    Math::CVector3f s1 = first->GetSceneObject()->GetTransformation().scale;
    Math::CVector3f s2 = second->GetSceneObject()->GetTransformation().scale;

    CVector<TweenTransformationAnimationBuilder> firstBuilders;
    firstBuilders.PushBack(TweenTransformationAnimationBuilder());
    firstBuilders.PushBack(TweenTransformationAnimationBuilder());
    // The second piece gets the same call with the two positions exchanged and with 1.2 and 10 in
    // place of 0.8 and -10, which keeps the pieces apart as they cross.
    TweenTransformationAnimationUtil::CreateSwapTileTweenBuilders(firstBuilders, p1, p2, s1, 0.8f, PHASE_SECONDS,
                                                                  -10.0f);
    AddTween(firstId, *first, firstBuilders[0].Build());
    AddTween(firstId, *first, firstBuilders[1].Build());

    CVector<TweenTransformationAnimationBuilder> secondBuilders;
    secondBuilders.PushBack(TweenTransformationAnimationBuilder());
    secondBuilders.PushBack(TweenTransformationAnimationBuilder());
    TweenTransformationAnimationUtil::CreateSwapTileTweenBuilders(secondBuilders, p2, p1, s2, 1.2f, PHASE_SECONDS,
                                                                  10.0f);
    AddTween(secondId, *second, secondBuilders[0].Build());
    // One callback is enough, because both pieces use the same PHASE_SECONDS; a second one would
    // report the end twice. It has to be set before Build is called.
    secondBuilders[1].SetOnComplete([this]() { DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY); });
    AddTween(secondId, *second, secondBuilders[1].Build());

    if (WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySound(GorvaneSounds::Swap_Tuberky);
}
