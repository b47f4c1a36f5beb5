/*
 * Plays a match that clears along a row and a column: the matched tiles flash and pulsate, then
 * after a delay up to four fronts run from the matched tile to the board's edges. As a front
 * moves, its updates raise the bonus of the targets it has passed. Flash, pulses and fronts
 * overlap and end in no fixed order. Each one's end updates a flag or counter and calls
 * CheckForComplete, which dispatches the closing event once nothing is pending.
 */
#include "switcher/view/playback/step/AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "core/animation/CTweenFunctions.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/playback/BonusQuantityMatchEffectHelper.h"
#include "switcher/view/playback/TileEffectFlashHelper.h"
#include "wexmoorcommon/sound/SoundService.h"
#include "wexmoorcommon/utils/SceneObjectUtils.h"

#include <algorithm>
#include <cmath>

namespace Effect = BonusQuantityMatchEffectHelper;

namespace
{
// An ESplatDirection value is the index into this table and into splats, so the order here must
// change together with that enum.
const CStringId gLeafSceneObjects[4] = {CStringId("leaves_left"), CStringId("leaves_right"), CStringId("leaves_up"),
                                        CStringId("leaves_down")};
// Tile coordinates run from 0 to 7 in both directions; a tile with row or column 7 lies on the
// bottom or right edge.
const unsigned int LAST_TILE = 7;

void PlayPlusOne()
{
    if (WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySound(GorvaneSounds::Plus_One);
}
} // namespace

AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep::AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep(
    GenericSwitcher::TimelineManager& timelines, Flash::TimerManager& timers, IAssetManager& assets,
    BoardView& boardView, const CVector<unsigned int>& matchedIds, unsigned int column, unsigned int row, unsigned int,
    const CVector<unsigned int>& targetIds, const CVector<unsigned int>& quantities, bool badgeFlag)
    : BoardPlaybackStep(timelines, boardView, true)
    , timers(timers)
    , assets(assets)
    , matchedIds(matchedIds)
    , column(column)
    , row(row)
    , targetIds(targetIds)
    , quantities(quantities)
    , board(boardView)
    , badgeFlag(badgeFlag)
    , centre(boardView.GetPositionFromTile(GenericSwitcher::TileCoordinates(column, row)))
    , pulsesPending(0)
    , tileFlashDone(false)
    , splatsInFlight(0)
    , splatsCreated(false)
    , finished(false)
{
    // The holders exist from the start, so the destructor can go through them without asking which
    // fronts were launched.
    for (SP<ManagedSceneObject>& splat : splats)
        splat = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
}

AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep::~AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep()
{
    Effect::Remove(effect);
    for (SP<ManagedSceneObject>& splat : splats)
    {
        if (splat->Get() != nullptr)
            splat->Get()->RemoveFromParent();
    }
}

void AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep::Start()
{
    Effect::LogIfNoneOnBoard(board, "AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep", matchedIds);
    // Set to the full count before the flash or a pulse can report back. With 5 matched ids, one
    // of them without a view, the loop below takes it down to 4, and the pulses take it to 0.
    // Should everything end early, splatsCreated still holds the step open until the delayed call
    // has run.
    pulsesPending = matchedIds.GetSize();
    flash = SP<TileEffectFlashHelper>(new TileEffectFlashHelper(board));
    flash->StartFromSceneFile(
        timers, assets, matchedIds,
        [this]()
        {
            tileFlashDone = true;
            CheckForComplete();
        },
        "matchtl_matched_tile_flash", FLASH_SECONDS);
    for (unsigned int id : matchedIds)
    {
        const SP<BoardObjectView> view = board.GetBoardObjectViewById(id);
        if (view.IsNull())
        {
            --pulsesPending;
            continue;
        }
        view->Pulsate(
            GetTimelineManager(),
            [this]()
            {
                --pulsesPending;
                CheckForComplete();
            },
            PULSE_FACTOR, PULSE_SECONDS);
    }
    CreateDelayedExecution(SPLATS_DELAY_SECONDS, [this]() { CreateSplatMovieClips(); });
    if (WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySound(GorvaneSounds::MatchTL);
}

void AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep::CreateSplatMovieClips()
{
    splatsCreated = true;
    effect = Effect::PlaceScene(assets, board, "matchtl_effect", centre.x, centre.y, false);
    if (effect)
    {
        effect->Get()->Update(true);
        // The leaves start hidden, and CreateSplatMovieClip shows those for which a front is
        // launched. On the top row the upward leaves thus stay hidden.
        for (const CStringId& name : gLeafSceneObjects)
        {
            if (CSceneObject* child = Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*effect->Get(), name))
                child->SetVisibility(CSceneObject::VISIBILITY_NEVER);
        }
    }
    // The fronts stop at the board's outer edges, wherever the board stands in its layer.
    const Math::CVector2f& tile = board.GetTileSize();
    // GetPositionFromTile gives a tile's middle, so half a tile is added or taken away to reach
    // the outer edge. With tiles 70 high and the middle of row 0 at y 100, top is 65; y grows
    // downwards, from row 0 to row 7.
    const float top = board.GetPositionFromTile(GenericSwitcher::TileCoordinates(column, 0)).y - 0.5f * tile.y;
    const float bottom =
        board.GetPositionFromTile(GenericSwitcher::TileCoordinates(column, LAST_TILE)).y + 0.5f * tile.y;
    const float left = board.GetPositionFromTile(GenericSwitcher::TileCoordinates(0, row)).x - 0.5f * tile.x;
    const float right = board.GetPositionFromTile(GenericSwitcher::TileCoordinates(LAST_TILE, row)).x + 0.5f * tile.x;
    const float x = centre.x;
    const float y = centre.y;
    // Up and down before left and right; none towards an edge the tile lies on.
    if (row != 0)
        CreateSplatMovieClip(SPLAT_UP, Math::CVector2f(x, y - SPLAT_START_OFFSET), Math::CVector2f(x, top));
    if (row < LAST_TILE)
        CreateSplatMovieClip(SPLAT_DOWN, Math::CVector2f(x, y + SPLAT_START_OFFSET), Math::CVector2f(x, bottom));
    // A tile in the corner at column 0, row 0 sends fronts down and right alone; one away from the
    // edges sends all four.
    if (column != 0)
        CreateSplatMovieClip(SPLAT_LEFT, Math::CVector2f(x - SPLAT_START_OFFSET, y), Math::CVector2f(left, y));
    if (column < LAST_TILE)
        CreateSplatMovieClip(SPLAT_RIGHT, Math::CVector2f(x + SPLAT_START_OFFSET, y), Math::CVector2f(right, y));
    CheckForComplete();
}

void AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep::CreateSplatMovieClip(ESplatDirection direction,
                                                                                    const Math::CVector2f& from,
                                                                                    const Math::CVector2f& to)
{
    startedSplats.PushBack(direction);
    if (effect)
    {
        if (CSceneObject* child =
                Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*effect->Get(), gLeafSceneObjects[direction]))
            child->SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
    }
    const SP<ManagedSceneObject> splat = splats[direction];
    if (CSceneObject* layer = board.GetBoardObjectsLayer())
        layer->AddSceneObject(splat->Get(), -1);
    // The tween lives on the front's own track: it holds the front by a plain pointer (the step
    // keeps it), not by a shared one that would keep both alive for ever.
    CSceneObject* front = splat->Get();
    // The duration grows with the distance, so the fronts move at the same speed and the one with
    // the shorter way ends first: a path of 300 takes twice as long as one of 150.
    const float length = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
    GenericSwitcher::TweenTransformationAnimationBuilder builder;
    builder.SetTranslation(Math::CVector3f(from.x, from.y, 0.0f), Math::CVector3f(to.x, to.y, 0.0f))
        .SetDuration(length * SPLAT_SECONDS_PER_PIXEL)
        .SetEase(&CTweenFunctions::Linear, CTween::EASE_MODE_IN)
        .SetOnUpdate([this, front, to](const CTimer&) { OnSplatUpdate(*front, to); })
        .SetOnComplete(
            [this, front, to]()
            {
                // The front's last position counts too: a target at the edge is reached.
                OnSplatUpdate(*front, to);
                front->RemoveFromParent();
                --splatsInFlight;
                CheckForComplete();
            });
    // A timeline of its own: the fronts run side by side.
    AddTween(GenericSwitcher::InstanceIdComponent().GetInstanceId(), splat, builder.Build());
    // Taken down again in the completion handler above, after the front has left the layer.
    ++splatsInFlight;
}

// Runs on each update of a front and once more at its end. It compares positions instead of
// waiting for an exact hit, so a target is not missed when a front jumps past it between two
// updates.
void AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep::OnSplatUpdate(const CSceneObject& splat,
                                                                             const Math::CVector2f& to)
{
    const Math::CVector3f& front = splat.GetTransformation().translation;
    for (int i = 0; i < targetIds.GetSize(); ++i)
    {
        const unsigned int id = targetIds[i];
        // A front that has passed a target still satisfies the test below on later updates; this
        // list makes sure that the target is raised once.
        if (std::find(raisedIds.begin(), raisedIds.end(), id) != raisedIds.end())
            continue;
        Math::CVector3f at;
        // A target without a view is not marked as raised, so a later update looks for it again.
        if (!Effect::PositionOf(board, id, at))
            continue;
        // Each line serves one direction. With centre y 200, the upward front has to.y 65; a
        // target at y 130 is untouched while the front is at 140 and reached at 128. A sideways
        // front has to.y equal to centre.y, so the first two lines fail for it. The other axis is
        // not compared: the targets are expected to lie in this row or column, as one elsewhere
        // would be raised by the first front to pass its coordinate.
        const bool reached = (to.y < centre.y && at.y < centre.y && front.y <= at.y) ||
                             (to.y > centre.y && at.y > centre.y && front.y >= at.y) ||
                             (to.x < centre.x && at.x < centre.x && front.x <= at.x) ||
                             (to.x > centre.x && at.x > centre.x && front.x >= at.x);
        if (!reached)
            continue;
        // The quantity belongs to the target at the same index; targets beyond the end of
        // quantities get 0.
        Effect::RaiseTarget(board, id, i < quantities.GetSize() ? quantities[i] : 0u, badgeFlag);
        raisedIds.PushBack(id);
        PlayPlusOne();
    }
}

void AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep::CheckForComplete()
{
    // splatsCreated is needed beside the counter, because splatsInFlight is also 0 before the
    // first front is launched.
    if (finished || pulsesPending > 0 || !tileFlashDone || !splatsCreated || splatsInFlight > 0)
        return;
    // Set before the dispatch, so that a later callback cannot send the event twice.
    finished = true;
    Effect::Remove(effect);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
