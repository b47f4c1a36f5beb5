/*
 * Lets an existing piece fall along a path of tiles. Start() adds one tween per path segment, all
 * under the piece's id, and dispatches COMPLETE while the piece is still falling. DESTROY follows
 * when the last segment ends, since that tween alone carries a completion callback.
 */
#include "switcher/view/playback/step/DropItemPlaybackStep.h"

#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"
#include "wexmoorcommon/utils/WexmoorTweenFunctions.h"

#include <cmath>

using GenericSwitcher::PlaybackStepEvent;

namespace
{
const CStringId FALLING("falling");
const CStringId LANDING("landing");
} // namespace

void DropItemPlaybackStep::Start()
{
    view = GetBoardView().GetBoardObjectViewById(id);
    if (view.IsNull() || view->GetSceneObject() == nullptr || path.GetSize() == 0)
    {
        // Nothing falls: the step must still end, or the queue would keep it to the end.
        if (view.IsNull())
            CLog::Error("DropItemPlaybackStep: object %u has no view; its fall is not shown", id);
        DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY);
        return;
    }
    // Each segment begins where the one before ended: from (2,1) with the path (2,3), (3,4), the
    // segments are (2,1) to (2,3) and (2,3) to (3,4).
    GenericSwitcher::TileCoordinates current = from;
    for (int i = 0; i < path.GetSize(); ++i)
    {
        DropDown(current, path[i], *view, i == path.GetSize() - 1);
        current = path[i];
    }
    // Sent once the tweens are set up, not when they end, so later steps can start during the
    // fall.
    DispatchStepEvent(PlaybackStepEvent::COMPLETE);
}

void DropItemPlaybackStep::DropDown(const GenericSwitcher::TileCoordinates& segmentFrom,
                                    const GenericSwitcher::TileCoordinates& to, BoardObjectView& objectView,
                                    bool isLast)
{
    // Both ends come from tiles and not from the view, which has not moved yet while later
    // segments are being built.
    const Math::CVector2f destination = GetBoardView().GetPositionFromTile(to);
    const Math::CVector2f origin = GetBoardView().GetPositionFromTile(segmentFrom);
    // Only the vertical distance counts: a diagonal segment takes as long as a straight one.
    const float distance = std::fabs(destination.y - origin.y);
    // For a piece in column 2 with the path (3,4), (3,6), both segments end at column 3's x, so
    // both count as not straight, even the vertical second one.
    const CTransformation& transformation = objectView.GetSceneObject()->GetTransformation();
    // All segments are set up now, so this compares with where the piece is at the start.
    const bool straight = transformation.translation.x == destination.x;
    const float z = transformation.translation.z;

    // HasTween() is asked before this segment's own tween is added. The first segment of a resting
    // piece therefore gets the sine ease, and the segments after it find a tween under the id and
    // run linearly.
    GenericSwitcher::TweenTransformationAnimationBuilder builder;
    // A piece at rest eases into its fall; one already moving keeps its speed.
    builder.SetTranslation(Math::CVector3f(origin.x, origin.y, z), Math::CVector3f(destination.x, destination.y, z))
        .SetDuration(distance * BOARD_OBJECT_VIEW_FALLING_SECONDS_PER_PIXEL)
        .SetEase(HasTween(id) ? &CTweenFunctions::Linear : &WexmoorTweenFunctions::Sine, CTween::EASE_MODE_IN);
    // Start() passes the object held by the view member, so the pointer stays good while the step
    // holds that view.
    BoardObjectView* target = &objectView;
    builder.SetOnStart([this, target, straight]() { OnStartDropping(*target, straight); });
    if (isLast)
        builder.SetOnComplete([this, target]() { OnStopDropping(*target); });
    AddTween(id, objectView, builder.Build());
}

// On a segment that is not straight no animation is started, and whatever was playing goes on.
void DropItemPlaybackStep::OnStartDropping(BoardObjectView& objectView, bool straight)
{
    GenericSwitcher::AnimationController* controller = objectView.GetAnimationController();
    if (straight && controller != nullptr && controller->HasAnimation(FALLING))
        controller->PlayAnimationLoop(FALLING);
}

// Called for the last segment only. DESTROY goes out as soon as "landing" has been started, not
// when it has finished.
void DropItemPlaybackStep::OnStopDropping(BoardObjectView& objectView)
{
    GenericSwitcher::AnimationController* controller = objectView.GetAnimationController();
    if (controller != nullptr && controller->HasAnimation(LANDING))
        controller->PlayAnimationOnce(LANDING);
    DispatchStepEvent(PlaybackStepEvent::DESTROY);
}
