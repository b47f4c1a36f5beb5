/*
 * Stateless functions that stage a match effect on the board. They put a scene into the board
 * objects layer and take it out again, read where a piece stands, set its bonus quantity, and log
 * when no matched piece can be found. A leaf's flight is held back by polling until its target has
 * no timeline left; only then is the target's position read and the flight added to the playback
 * step.
 */
#include "switcher/view/playback/BonusQuantityMatchEffectHelper.h"

#include "app/IAssetManager.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/playback/LeafTweenHelper.h"

namespace BonusQuantityMatchEffectHelper
{
// Gives back an empty pointer when the scene cannot be made, which Remove accepts.
SP<ManagedSceneObject> PlaceScene(IAssetManager& assets, BoardView& board, const char* name, float x, float y,
                                  bool scaled)
{
    const SP<ManagedSceneObject> made = assets.CreateSceneObject(CStringId(name));
    CSceneObject* object = made ? made->Get() : nullptr;
    if (object == nullptr)
    {
        CLog::Error("Bonus match effect: no scene \"%s\"; it is left out", name);
        return SP<ManagedSceneObject>();
    }
    if (scaled)
        board.ApplyBoardObjectScaleFactorToSceneObject(*object);
    if (CSceneObject* layer = board.GetBoardObjectsLayer())
        layer->AddSceneObject(object, -1);
    BoardView::PlaceSceneObject(*object, Math::CVector3f(x, y, EFFECT_Z));
    return made;
}

// Works on the caller's own handle and empties it, so a second call, or a call for a scene that
// was never made, does nothing.
void Remove(SP<ManagedSceneObject>& scene)
{
    if (scene && scene->Get() != nullptr)
        scene->Get()->RemoveFromParent();
    scene = SP<ManagedSceneObject>();
}

// On false, at is left untouched; FlyLeafAfterTarget relies on that for its fallback.
bool PositionOf(const BoardView& board, unsigned int id, Math::CVector3f& at)
{
    const SP<BoardObjectView> view = board.GetBoardObjectViewById(id);
    if (view.IsNull() || view->GetSceneObject() == nullptr)
        return false;
    const Math::CVector3f& position = view->GetSceneObject()->GetTransformation().translation;
    at = Math::CVector3f(position.x, position.y, EFFECT_Z);
    return true;
}

bool RaiseTarget(const BoardView& board, unsigned int id, unsigned int quantity, bool badgeFlag)
{
    const SP<BoardObjectView> view = board.GetBoardObjectViewById(id);
    if (view.IsNull())
        return false;
    view->UpdateBonusQuantity(quantity, false, badgeFlag);
    return true;
}
void LogIfNoneOnBoard(const BoardView& board, const char* step, const CVector<unsigned int>& matchedIds)
{
    // One piece found is enough to stay silent. An empty list also logs, with a count of 0.
    for (unsigned int id : matchedIds)
    {
        if (!board.GetBoardObjectViewById(id).IsNull())
            return;
    }
    CLog::Error("%s: none of the %d matched pieces is on the board", step, matchedIds.GetSize());
}

// The scheduled call captures step and board by reference, so both must outlive the last poll; the
// leaf, the start point and the callbacks are copied into it.
void FlyLeafAfterTarget(GenericSwitcher::TimelineBasedPlaybackStep& step, const BoardView& board, unsigned int targetId,
                        const SP<ManagedSceneObject>& leaf, const Math::CVector3f& start,
                        const std::function<void()>& arrived, const Scheduler& schedule, float waited)
{
    if (step.HasTimeline(targetId))
    {
        if (waited < TARGET_WAIT_LIMIT_SECONDS)
        {
            // A tween queued behind the target's would rest the target where the frame before
            // its last tween's end left it: wait instead.
            const float next = waited + TARGET_POLL_SECONDS;
            schedule(TARGET_POLL_SECONDS, [&step, &board, targetId, leaf, start, arrived, schedule, next]()
                     { FlyLeafAfterTarget(step, board, targetId, leaf, start, arrived, schedule, next); });
            return;
        }
        CLog::Error("Bonus match effect: object %u still moves after %.0f s; its leaf flies now", targetId,
                    static_cast<double>(TARGET_WAIT_LIMIT_SECONDS));
    }
    // If the target has no view by now, end stays equal to start: the leaf covers no distance, but
    // the tween is still added and still carries arrived.
    Math::CVector3f end = start;
    PositionOf(board, targetId, end);
    step.AddTween(GenericSwitcher::InstanceIdComponent().GetInstanceId(), leaf,
                  LeafTweenHelper::CreateLeafTween(leaf, start, end, arrived));
}
} // namespace BonusQuantityMatchEffectHelper
