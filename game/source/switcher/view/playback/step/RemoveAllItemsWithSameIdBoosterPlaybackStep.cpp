/*
 * Sends a hunter scene over the board in six tweened stages and removes a list of board objects on
 * the way: the first lowerCount records when the second stage ends, the rest when the fifth ends.
 * Start builds the stages, and each finished tween pops its stage and starts the next. Two events
 * end the step: COMPLETE once the hunter is gone, and DESTROY once the removals have reported back
 * as well. RemoveObject is static and keeps no state, so another step can take objects off the
 * board in the same way.
 */
#include "switcher/view/playback/step/RemoveAllItemsWithSameIdBoosterPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/animation/EffectsPlayer.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "wexmoorcommon/sound/SoundService.h"

using GenericSwitcher::PlaybackStepEvent;
using GenericSwitcher::TileCoordinates;

namespace
{
const CStringId HUNTER("hunter");
} // namespace

// A lowerCount of 5 with 3 records is stored as 3, so RemoveLowerItems takes all three and
// RemoveUpperItems finds nothing left. The value behind alive is never read; removal callbacks
// hold a weak pointer to it to learn whether the step still exists.
RemoveAllItemsWithSameIdBoosterPlaybackStep::RemoveAllItemsWithSameIdBoosterPlaybackStep(
    GenericSwitcher::TimelineManager& timelines, BoardView& boardView, IAssetManager& assets,
    const CVector<BoardObjectData>& records, unsigned int lowerCount, const ItemTargetFlightStarter& flights)
    : BoardPlaybackStep(timelines, boardView, true)
    , board(boardView)
    , assets(assets)
    , records(records)
    , lowerCount(static_cast<int>(lowerCount) < records.GetSize() ? static_cast<int>(lowerCount) : records.GetSize())
    , flights(flights)
    , hunterGone(false)
    , removalsRunning(0)
    , destroyed(false)
    , alive(std::make_shared<int>(0))
{
}

RemoveAllItemsWithSameIdBoosterPlaybackStep::~RemoveAllItemsWithSameIdBoosterPlaybackStep()
{
    // The token goes first, so a removal callback that arrives from here on returns before it
    // touches the step.
    alive.reset();
    if (CSceneObject* object = GetHunter())
        object->RemoveFromParent();
}

CSceneObject* RemoveAllItemsWithSameIdBoosterPlaybackStep::GetHunter() const
{
    return hunter ? hunter->Get() : nullptr;
}

// The delay grows from column 0 to column 7 and with the distance from the board's middle line,
// where the half with larger y counts at 0.4. If y grows with the row, tile (7, 0) gives 0.8 * 1 +
// 0.8 * 0.5 = 1.2, and tile (7, 7) gives 0.8 * 1 + 0.8 * 0.4 * 0.5 = 0.96.
float RemoveAllItemsWithSameIdBoosterPlaybackStep::GetRemovalDelayTime(const BoardView& boardView,
                                                                       const Math::CVector3f& position)
{
    const float x0 = boardView.GetPositionFromTile(TileCoordinates(0, 0)).x;
    const float x7 = boardView.GetPositionFromTile(TileCoordinates(7, 0)).x;
    const float y0 = boardView.GetPositionFromTile(TileCoordinates(0, 0)).y;
    const float y7 = boardView.GetPositionFromTile(TileCoordinates(0, 7)).y;
    // Equal corner positions would lead to a division by zero below.
    if (x7 == x0 || y7 == y0)
        return 0.0f;
    const float middle = (y0 + y7) / 2.0f;
    const float fx = (position.x - x0) / (x7 - x0);
    const float fy =
        position.y <= middle ? (middle - position.y) / (y7 - y0) : 0.4f * (position.y - middle) / (y7 - y0);
    return 0.8f * fx + 0.8f * fy;
}

// Returns false, without calling done, when the object has no view or no scene object; the caller
// must then settle its own count. With an empty flights, done runs before this method returns. The
// add callback has to get the shrink tween played, since both the removal and done hang on its
// completion.
bool RemoveAllItemsWithSameIdBoosterPlaybackStep::RemoveObject(BoardView& boardView, const BoardObjectData& record,
                                                               const ItemTargetFlightStarter& flights,
                                                               const TweenAdder& add, const std::function<void()>& done)
{
    const SP<BoardObjectView> view = boardView.GetBoardObjectViewById(record.instanceId);
    if (view.IsNull() || view->GetSceneObject() == nullptr)
        return false;
    const CTransformation& own = view->GetSceneObject()->GetTransformation();
    if (record.countsForTarget)
    {
        const float delay = GetRemovalDelayTime(boardView, own.translation);
        SItemTargetFlight flight;
        flight.viewFacet = record.viewFacet;
        flight.animationName = record.animationName;
        const Math::CVector3f& origin = boardView.GetPosition().translation;
        // Adding the board's translation takes the start point out of the board's local
        // coordinates.
        flight.start =
            Math::CVector3f(own.translation.x + origin.x, own.translation.y + origin.y, own.translation.z + origin.z);
        flight.typeId = record.typeId;
        flight.itemValue = record.itemValue;
        flight.growthRate = record.growthRate;
        // A delay value of 1.2 makes the flight wait 0.6 and last 0.12 longer than MIN_FLY_LENGTH.
        flight.delay = 0.5f * delay;
        flight.duration = 0.1f * delay + MIN_FLY_LENGTH;
        // The start position is already copied into the flight, so the view can go before the
        // flight takes over.
        boardView.RemoveBoardObjectView(record.instanceId);
        if (flights)
            flights(flight, done);
        else
            done();
        return true;
    }
    // The callback runs after this call has returned, so it captures the id and a plain pointer,
    // not the reference parameters. The board must outlast the tween.
    const unsigned int id = record.instanceId;
    BoardView* board = &boardView;
    GenericSwitcher::TweenTransformationAnimationBuilder shrink;
    shrink.SetScale(own.scale, Math::CVector3f(0.0f, 0.0f, 0.0f))
        .SetPulse(SHRINK_PULSE)
        .SetDuration(SHRINK_SECONDS)
        .SetEase(&CTweenFunctions::Linear, CTween::EASE_MODE_IN)
        .SetOnComplete(
            [board, id, done]()
            {
                // Gone from the board too, not only shrunk: a view left behind would stay for
                // the rest of the level.
                board->RemoveBoardObjectView(id);
                done();
            });
    add(id, shrink.Build());
    return true;
}

void RemoveAllItemsWithSameIdBoosterPlaybackStep::Start()
{
    CreateHunterMovieClip();
    ExecuteHunterAnimation();
    if (WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySound(GorvaneSounds::Hunter_Booster);
    // Without its scene nothing runs: every object goes at once.
    if (GetHunter() == nullptr)
    {
        RemoveLowerItems();
        RemoveUpperItems();
        // Set only after both removals, so that one finishing at once can't send DESTROY ahead of
        // COMPLETE.
        hunterGone = true;
        DispatchStepEvent(PlaybackStepEvent::COMPLETE);
        CheckForDestroy();
    }
}

void RemoveAllItemsWithSameIdBoosterPlaybackStep::CreateHunterMovieClip()
{
    hunter = assets.CreateSceneObject(HUNTER);
    CSceneObject* object = GetHunter();
    if (object == nullptr)
        return;
    // Read before the board's scale: the stages set absolute scales of the scene's own size.
    const Math::CVector3f scale = object->GetTransformation().scale;
    const float sx = scale.x;
    const float sy = scale.y;
    GenericSwitcher::AnimationController* controller =
        new GenericSwitcher::AnimationController(board.GetEffectsPlayer(), object);
    if (controller->HasAnimation(HUNTER))
        controller->PlayAnimationLoop(HUNTER);
    object->SetComponent(controller);
    board.ApplyBoardObjectScaleFactorToSceneObject(*object);
    if (CSceneObject* layer = board.GetBoardObjectsLayer())
        layer->AddSceneObject(object, -1);

    auto at = [this](unsigned int column, unsigned int row, float shift)
    {
        const Math::CVector2f p = board.GetPositionFromTile(TileCoordinates(column, row));
        return Math::CVector3f(p.x + shift, p.y, 0.0f);
    };
    // The path runs along row 6, turns by tile (7, 5) and comes back along row 2. Each stage
    // starts at the waypoint where the previous one ended; keep it so, or the hunter jumps.
    const Math::CVector3f w0 = at(1, 6, -OFF_BOARD);
    const Math::CVector3f w1 = at(3, 6, 0.0f);
    const Math::CVector3f w2 = at(6, 6, 0.0f);
    const Math::CVector3f w3 = at(7, 5, 0.0f);
    const Math::CVector3f w4 = at(6, 2, 0.0f);
    const Math::CVector3f w5 = at(3, 2, 0.0f);
    const Math::CVector3f w6 = at(1, 2, -OFF_BOARD);
    // The two scales differ only in the sign of x, which mirrors the hunter for the way back. The
    // 0.02 stage tweens from one to the other.
    const Math::CVector3f facingOut(-sx, -sy, 1.0f);
    const Math::CVector3f facingBack(sx, -sy, 1.0f);
    const int in = CTween::EASE_MODE_IN;
    float (*linear)(float) = &CTweenFunctions::Linear;
    // The durations add up to 2.42: the lower items go after 0.7 + 0.35 = 1.05, the upper ones
    // after 1.72.
    stages.push_back(AnimationStep{w0, w1, facingOut, facingOut, in, linear, 0.7f, nullptr});
    stages.push_back(AnimationStep{w1, w2, facingOut, facingOut, in, linear, 0.35f,
                                   &RemoveAllItemsWithSameIdBoosterPlaybackStep::RemoveLowerItems});
    stages.push_back(AnimationStep{w2, w3, facingOut, facingBack, in, linear, 0.02f, nullptr});
    stages.push_back(AnimationStep{w3, w4, facingBack, facingBack, in, linear, 0.3f, nullptr});
    stages.push_back(AnimationStep{w4, w5, facingBack, facingBack, in, linear, 0.35f,
                                   &RemoveAllItemsWithSameIdBoosterPlaybackStep::RemoveUpperItems});
    stages.push_back(AnimationStep{w5, w6, facingBack, facingBack, in, linear, 0.7f, nullptr});
}

// Starts the front stage but leaves it queued until its tween completes.
// OnHunterAnimationCompleted takes false as the end of the run.
bool RemoveAllItemsWithSameIdBoosterPlaybackStep::ExecuteHunterAnimation()
{
    CSceneObject* object = GetHunter();
    if (stages.empty() || object == nullptr)
        return false;
    const AnimationStep& stage = stages.front();
    if (CSceneObjectAnimations* animations = object->GetComponent<CSceneObjectAnimations>())
    {
        animations->GetBaseTransformation().scale = stage.fromScale;
        animations->GetBaseTransformation().changed = true;
    }
    GenericSwitcher::TweenTransformationAnimationBuilder run;
    run.SetTranslation(stage.from, stage.to)
        .SetScale(stage.fromScale, stage.toScale)
        .SetDuration(stage.duration)
        .SetEase(stage.tweenFunction, static_cast<CTween::EEaseMode>(stage.easeMode))
        .SetOnComplete([this]() { OnHunterAnimationCompleted(); });
    // The hunter has no record to take an id from, so the tween is filed under the id of an
    // InstanceIdComponent made for this call.
    AddTween(GenericSwitcher::InstanceIdComponent().GetInstanceId(), hunter, run.Build());
    return true;
}

void RemoveAllItemsWithSameIdBoosterPlaybackStep::OnHunterAnimationCompleted()
{
    if (stages.empty())
        return;
    void (RemoveAllItemsWithSameIdBoosterPlaybackStep::*action)() = stages.front().endAction;
    if (action != nullptr)
        (this->*action)();
    stages.pop_front();
    if (ExecuteHunterAnimation())
        return;
    if (CSceneObject* object = GetHunter())
        object->RemoveFromParent();
    // With the handle dropped GetHunter returns null, so the destructor doesn't detach the scene
    // again.
    hunter = SP<ManagedSceneObject>();
    hunterGone = true;
    // Sent even while removals are still running; only DESTROY waits for them.
    DispatchStepEvent(PlaybackStepEvent::COMPLETE);
    CheckForDestroy();
}

void RemoveAllItemsWithSameIdBoosterPlaybackStep::RemoveLowerItems()
{
    for (int i = 0; i < lowerCount; ++i)
        RemoveBoardItemWithIndex(i);
}

void RemoveAllItemsWithSameIdBoosterPlaybackStep::RemoveUpperItems()
{
    for (int i = lowerCount; i < records.GetSize(); ++i)
        RemoveBoardItemWithIndex(i);
}

void RemoveAllItemsWithSameIdBoosterPlaybackStep::RemoveBoardItemWithIndex(int index)
{
    // Counted before the call, because done can run inside RemoveObject and would otherwise take
    // the count below zero.
    ++removalsRunning;
    const std::weak_ptr<int> stepAlive = alive;
    const bool started = RemoveObject(
        board, records[index], flights,
        [this](unsigned int id, const SP<GenericSwitcher::ITweenTransformationAnimation>& tween)
        {
            if (const SP<BoardObjectView> view = board.GetBoardObjectViewById(id))
                AddTween(id, *view, tween);
        },
        [this, stepAlive]()
        {
            if (stepAlive.expired())
                return;
            --removalsRunning;
            CheckForDestroy();
        });
    // An object already gone has nothing to wait for.
    if (!started)
        --removalsRunning;
}

void RemoveAllItemsWithSameIdBoosterPlaybackStep::CheckForDestroy()
{
    // Reached when the hunter has gone and after each finished removal, so whichever comes last
    // gets through. With 3 flights still out when the hunter leaves, the third done sends the
    // event.
    if (destroyed || !hunterGone || removalsRunning > 0)
        return;
    destroyed = true;
    DispatchStepEvent(PlaybackStepEvent::DESTROY);
}
