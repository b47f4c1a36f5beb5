/*
 * Turns booster and match effect events into playback steps and hands them to the queue. Each
 * handler copies what it needs out of the event's facets into plain ids, names and numbers,
 * because the step plays later than the event. Pieces that fly to an item target also get the
 * growth rate to show on landing, counted up from a start value worked back from the model's
 * current rate. The steps launch those flights through the function from FlightStarter, which
 * keeps the flight helpers in a list shared by all steps.
 */
#include "switcher/view/BoosterEffectPlayback.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/math/CTransformation.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/ScreenLife.h"
#include "switcher/event/effect/HorizontalRemoveItemBoosterEffectEvent.h"
#include "switcher/event/effect/RemoveAllItemsWithSameIdBoosterEffectEvent.h"
#include "switcher/event/effect/RemovedObjectsOfSameTypeFromAMatchEvent.h"
#include "switcher/event/effect/ShovelBoosterEffectEvent.h"
#include "switcher/model/GrowthRateModel.h"
#include "switcher/model/IHeroModeModel.h"
#include "switcher/model/component/ItemTargetViewComponent.h"
#include "switcher/model/component/ItemTargetViewComponentDescription.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "switcher/model/facet/ItemValueFacet.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/SwitcherView.h"
#include "switcher/view/playback/FlyToAndUpdateItemTargetHelper.h"
#include "switcher/view/playback/step/HorizontalRemoveItemBoosterPlaybackStep.h"
#include "switcher/view/playback/step/PlaySoundPlayBackStep.h"
#include "switcher/view/playback/step/RemoveAllItemsWithSameIdBoosterPlaybackStep.h"
#include "switcher/view/playback/step/RemoveAllItemsWithSameIdMatchPlaybackStep.h"
#include "switcher/view/playback/step/ShovelBoosterBasePlaybackStep.h"
#include "switcher/view/playback/step/ShovelBoosterCrackEggPlaybackStep.h"
#include "switcher/view/playback/step/ShovelBoosterRemoveItemPlaybackStep.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <cmath>

using namespace GenericSwitcher;

namespace
{
const CStringId IDLE("idle");

// FlyAnimationName reports a missing animation as an empty string, so a null pointer and an empty
// text have to count as the same thing here.
bool IsBlank(const CString& text) { return text.Get() == nullptr || text.Get()[0] == '\0'; }

template <typename From>
SP<BoardObjectFacet> BoardObjectOf(const SP<From>& facet)
{
    return FacetUtils::AttemptGetFacetFromFacet<From, BoardObjectFacet>(facet);
}

WexmoorCommon::SoundService* Sounds() { return WexmoorCommon::SoundService::mInstance; }
} // namespace

// The view pointer starts out null and the handlers go through it to reach the board, so it has to
// be set before the first effect event arrives.
BoosterEffectPlayback::BoosterEffectPlayback(Robotlegs::ServiceLocator& locator, const Queue& queue)
    : queue(queue)
    , switcherView(nullptr)
    , timelines(locator.Resolve<TimelineManager>())
    , timers(ScreenLife::TimersOf(locator))
    , assetManager(locator.Resolve<IAssetManager>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , growthRate(locator.Resolve<GrowthRateModel>())
    , itemTargetProgress(locator.Resolve<IItemTargetProgressModel>())
    , boardModel(locator.Resolve<IBoardModel>())
    , heroMode(locator.Resolve<IHeroModeModel>())
    , numberOfRows(0)
{
    // The row count is optional. Left at 0, it makes OnRemoveAllItemsWithSameIdBoosterEffect ask
    // the board model instead.
    if (const unsigned int* rows = locator.ResolveValue<unsigned int>("numberOfRows"))
        numberOfRows = *rows;
}

BoosterEffectPlayback::~BoosterEffectPlayback() {}

// Gives an empty string when the piece, its entity, the target view component or its description
// is missing. Each caller picks its own fallback: RemoveAllRecords uses "idle", the shovel step
// gets an empty id, and the horizontal step receives the empty name as it is.
CString BoosterEffectPlayback::FlyAnimationName(const SP<BoardObjectFacet>& piece)
{
    if (piece.IsNull() || piece->GetEntity().IsNull())
        return CString("");
    const SP<ItemTargetViewComponent> view = piece->GetEntity()->GetInterface<ItemTargetViewComponent>();
    if (view.IsNull() || view->GetDescription() == nullptr)
        return CString("");
    return view->GetDescription()->GetFlyAnimationName();
}

// A null piece is worth 1. Negative values become 0 before the cast, since -3 as an unsigned int
// would turn into a number in the billions.
unsigned int BoosterEffectPlayback::ItemValueOf(const SP<BoardObjectFacet>& piece)
{
    const int value = piece.IsNull() ? 1 : ItemValueFacet::GetItemValueOf(piece->GetEntity(), 1);
    return value > 0 ? static_cast<unsigned int>(value) : 0u;
}

bool BoosterEffectPlayback::CountsForTarget(const SP<BoardObjectFacet>& piece) const
{
    return !piece.IsNull() && itemTargetProgress != nullptr && itemTargetProgress->HasItemTarget(piece->GetTypeId());
}

// Works backwards from the rate the model holds now, which is the value to be shown after the last
// piece. With a current rate of 10, 2 per progress and three target pieces worth 1 each, the start
// is 10 - 2 * 3 = 4. Pieces that are null or have no item target take nothing off. The result can
// be negative, so callers clamp it when they convert to unsigned.
float BoosterEffectPlayback::CalculateStartGrowthRateForPlayback(const CVector<SP<BoardObjectFacet>>& pieces) const
{
    float value = 0.0f;
    for (const SP<BoardObjectFacet>& piece : pieces)
    {
        if (CountsForTarget(piece))
            value += static_cast<float>(ItemValueFacet::GetItemValueOf(piece->GetEntity(), 0));
    }
    if (growthRate == nullptr)
        return 0.0f;
    return std::ceil(static_cast<float>(growthRate->GetGrowthRate()) -
                     static_cast<float>(growthRate->GetGrowthRatePerProgressAmount()) * value);
}

// The returned function captures this object and is stored in the steps, so the playback has to
// outlive every step that can still start a flight.
ItemTargetFlightStarter BoosterEffectPlayback::FlightStarter()
{
    return [this](const SItemTargetFlight& flight, const std::function<void()>& arrived)
    {
        if (timelines == nullptr || assetManager == nullptr)
        {
            // Arrival is reported at once when no flight can be made, so that a step waiting for
            // its flights to land is not left hanging.
            arrived();
            return;
        }
        // Landed helpers go here, never inside their own arrival.
        for (int i = flights.GetSize() - 1; i >= 0; --i)
        {
            if (flights[i]->HasArrived())
                flights.RemoveElement(i);
        }
        // The steps give the start on the level screen; the helper wants it in the board's space.
        BoardView& board = switcherView->GetBoardView();
        // Only the board's position is subtracted: a start at x 300 with the board at x 100
        // becomes 200. Scale and rotation of the board play no part.
        const Math::CVector3f& origin = board.GetPosition().translation;
        const Math::CVector2f start(flight.start.x - origin.x, flight.start.y - origin.y);
        SP<FlyToAndUpdateItemTargetHelper> helper(new FlyToAndUpdateItemTargetHelper(
            *timelines, *assetManager, *switcherView, flight.viewFacet, flight.animationName, start, flight.typeId,
            flight.itemValue, flight.growthRate, flight.delay, flight.duration,
            [arrived](FlyToAndUpdateItemTargetHelper*) { arrived(); }));
        // The list takes its reference before the flight starts and keeps the helper alive once
        // the local pointer is gone. A landed helper stays until the next flight begins, when the
        // loop above drops it.
        flights.PushBack(helper);
        helper->Start();
    };
}

// Flattens the event into parallel arrays for the step: entry n of each collected array describes
// the same piece. A null piece is skipped before the first push, so the arrays stay equally long.
// The same holds for the bonus, destructible and crafted groups, and a new array in a group needs
// its push in the same loop.
void BoosterEffectPlayback::OnHorizontalRemoveItemBoosterEffect(const Flash::Event& event)
{
    if (timelines == nullptr || assetManager == nullptr || coreSystems == nullptr)
        return;
    const HorizontalRemoveItemBoosterEffectEvent& effect =
        static_cast<const HorizontalRemoveItemBoosterEffectEvent&>(event);
    HorizontalRemoveItemBoosterInitialisationParameters parameters;
    float growth = CalculateStartGrowthRateForPlayback(effect.collected);
    for (int i = 0; i < effect.collected.GetSize(); ++i)
    {
        const SP<BoardObjectFacet>& piece = effect.collected[i];
        if (piece.IsNull())
            continue;
        const unsigned int value = ItemValueOf(piece);
        // The last piece takes the model's rate directly, so the count ends on the true value
        // whatever rounding the start value went through. From a start of 4 with 2 per progress
        // and three pieces worth 1, the rates are 6, 8 and then 10.
        if (i == effect.collected.GetSize() - 1)
            growth = growthRate != nullptr ? static_cast<float>(growthRate->GetGrowthRate()) : 0.0f;
        else if (growthRate != nullptr)
            growth += static_cast<float>(value) * static_cast<float>(growthRate->GetGrowthRatePerProgressAmount());
        // Clamped at 0 before the conversion, because casting a negative float to unsigned is
        // undefined in C++.
        const float floored = std::floor(growth);
        parameters.collectedIds.PushBack(piece->GetInstanceId());
        parameters.collectedTypeIds.PushBack(piece->GetTypeId());
        parameters.collectedViewFacets.PushBack(
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(piece));
        parameters.collectedAnimationNames.PushBack(FlyAnimationName(piece));
        parameters.collectedItemValues.PushBack(value);
        parameters.collectedGrowthRates.PushBack(floored > 0.0f ? static_cast<unsigned int>(floored) : 0u);
    }
    for (const SP<BoardObjectFacet>& piece : effect.removed)
    {
        if (piece.IsNull())
            continue;
        parameters.removedIds.PushBack(piece->GetInstanceId());
        parameters.removedTypeIds.PushBack(piece->GetTypeId());
    }
    for (const SP<StealFacet>& steal : effect.knockedOut)
    {
        if (const SP<BoardObjectFacet> piece = BoardObjectOf(steal))
            parameters.knockedOutIds.PushBack(piece->GetInstanceId());
    }
    for (const SP<BonusAccumulatorFacet>& raised : effect.raised)
    {
        const SP<BoardObjectFacet> piece = BoardObjectOf(raised);
        if (piece.IsNull())
            continue;
        parameters.bonusIds.PushBack(piece->GetInstanceId());
        parameters.bonusQuantities.PushBack(raised->GetBonusQuantity());
    }
    for (const SP<DestructibleFacet>& damaged : effect.damaged)
    {
        const SP<BoardObjectFacet> piece = BoardObjectOf(damaged);
        // Only pieces with animations for their health stages are passed on; the others have no
        // name to put in the matching array.
        if (piece.IsNull() || !damaged->HasHealthStageAnimationNames())
            continue;
        parameters.destructibleIds.PushBack(piece->GetInstanceId());
        parameters.damageAnimationNames.PushBack(damaged->GetCurrentHealthStageAnimationName());
    }
    // The created pieces appear when the tractor reaches the craftable they came out of.
    for (int i = 0; i < effect.created.GetSize() && i < effect.crafted.GetSize(); ++i)
    {
        const SP<BoardObjectFacet>& made = effect.created[i];
        const SP<BoardObjectFacet>& source = effect.crafted[i];
        if (made.IsNull() || source.IsNull())
            continue;
        parameters.craftedIds.PushBack(made->GetInstanceId());
        parameters.craftedSourceIds.PushBack(source->GetInstanceId());
        // The column is that of the new piece, which need not be the one its source stands in.
        parameters.craftedColumns.PushBack(made->GetTileCoordinates().GetColumn());
        parameters.craftedViewFacets.PushBack(FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(made));
    }
    // A negative row is passed on as 0.
    parameters.row = effect.row > 0 ? static_cast<unsigned int>(effect.row) : 0u;
    parameters.badgeFlag = heroMode != nullptr && heroMode->IsInHeroMode();
    queue(new HorizontalRemoveItemBoosterPlaybackStep(*timelines, switcherView->GetBoardView(), *assetManager,
                                                      *coreSystems, parameters, FlightStarter()));
}

// Builds one record per non-null piece in the order given, and the growth rates climb in that same
// order, so callers must sort the pieces first. Pieces without an item target repeat the rate
// reached so far. With a current rate of 10, 2 per progress, and pieces worth 1, no target, and 2,
// the start is 4 and the records carry 6, 6 and 10.
CVector<RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData>
BoosterEffectPlayback::RemoveAllRecords(const CVector<SP<BoardObjectFacet>>& pieces, bool truncateSteps) const
{
    CVector<RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData> records;
    float growth = CalculateStartGrowthRateForPlayback(pieces);
    const int perProgress = growthRate != nullptr ? growthRate->GetGrowthRatePerProgressAmount() : 0;
    for (int i = 0; i < pieces.GetSize(); ++i)
    {
        const SP<BoardObjectFacet>& piece = pieces[i];
        if (piece.IsNull())
            continue;
        RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData record;
        record.typeId = piece->GetTypeId();
        record.instanceId = piece->GetInstanceId();
        record.viewFacet = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(piece);
        const CString name = FlyAnimationName(piece);
        // A record always gets a usable animation id, so a piece without a fly animation falls
        // back to idle.
        record.animationName = IsBlank(name) ? IDLE : CStringId(name.Get());
        record.countsForTarget = CountsForTarget(piece);
        if (record.countsForTarget)
        {
            record.itemValue = ItemValueOf(piece);
            // Ends on the model's own rate, as in the horizontal effect, but only when the last
            // piece counts for a target.
            if (i == pieces.GetSize() - 1)
                growth = growthRate != nullptr ? static_cast<float>(growthRate->GetGrowthRate()) : 0.0f;
            else if (truncateSteps)
                growth += static_cast<float>(static_cast<unsigned int>(record.itemValue * perProgress));
            else
                growth += static_cast<float>(perProgress) * static_cast<float>(record.itemValue);
        }
        const float floored = std::floor(growth);
        record.growthRate = floored > 0.0f ? static_cast<unsigned int>(floored) : 0u;
        records.PushBack(record);
    }
    return records;
}

void BoosterEffectPlayback::OnRemoveAllItemsWithSameIdBoosterEffect(const Flash::Event& event)
{
    if (timelines == nullptr || assetManager == nullptr)
        return;
    const CVector<SP<BoardObjectFacet>>& removed =
        static_cast<const RemoveAllItemsWithSameIdBoosterEffectEvent&>(event).removed;
    // The count given by the locator wins over the board model's. With neither, rows is 0 and
    // every piece passes the test below, so all of them land in the first group.
    const unsigned int rows =
        numberOfRows > 0 ? numberOfRows : (boardModel != nullptr ? boardModel->GetNumberOfRows() : 0u);
    // The hunter runs the lower half first.
    CVector<SP<BoardObjectFacet>> ordered;
    CVector<SP<BoardObjectFacet>> upper;
    for (const SP<BoardObjectFacet>& piece : removed)
    {
        if (piece.IsNull())
            continue;
        // Higher row numbers lie lower on the board. With 9 rows, 9 / 2 is 4, so rows 4 to 8 go
        // first and rows 0 to 3 follow. Within each half the pieces keep the event's order.
        if (piece->GetTileCoordinates().GetRow() >= rows / 2)
            ordered.PushBack(piece);
        else
            upper.PushBack(piece);
    }
    // Taken before the upper half is appended: it tells the step at which index the second half
    // begins.
    const unsigned int lowerCount = static_cast<unsigned int>(ordered.GetSize());
    for (const SP<BoardObjectFacet>& piece : upper)
        ordered.PushBack(piece);
    // The records are made from the sorted list, so the shown rate rises in the order of the run
    // and not in the order of the event.
    queue(new RemoveAllItemsWithSameIdBoosterPlaybackStep(*timelines, switcherView->GetBoardView(), *assetManager,
                                                          RemoveAllRecords(ordered, true), lowerCount,
                                                          FlightStarter()));
}

void BoosterEffectPlayback::OnRemoveAllItemsWithSameIdMatchEffect(const Flash::Event& event)
{
    if (timelines == nullptr || assetManager == nullptr)
        return;
    const RemovedObjectsOfSameTypeFromAMatchEvent& match =
        static_cast<const RemovedObjectsOfSameTypeFromAMatchEvent&>(event);
    // Queued ahead of the match step, so the sound comes before it in the queue.
    queue(new PlaySoundPlayBackStep(Sounds(), GorvaneSounds::Match5));
    CVector<unsigned int> matchedIds;
    for (const SP<MatchableFacet>& matchable : match.matchables)
    {
        if (const SP<BoardObjectFacet> piece = BoardObjectOf(matchable))
            matchedIds.PushBack(piece->GetInstanceId());
    }
    const SP<BoardObjectFacet> trigger = BoardObjectOf(match.trigger);
    // Without a trigger piece the step gets a default tile as its source.
    const TileCoordinates sourceTile = trigger.IsNull() ? TileCoordinates() : trigger->GetTileCoordinates();
    queue(new RemoveAllItemsWithSameIdMatchPlaybackStep(*timelines, switcherView->GetBoardView(), *assetManager, timers,
                                                        matchedIds, sourceTile, RemoveAllRecords(match.removed, false),
                                                        FlightStarter()));
}

// One event class serves four outcomes, told apart by the event's type. Each type queues a single
// step, and an unknown type queues nothing. The piece is required for all of them, since its tile
// and id are read before the type is looked at.
void BoosterEffectPlayback::OnShovelBoosterEffect(const Flash::Event& event)
{
    const ShovelBoosterEffectEvent& shovel = static_cast<const ShovelBoosterEffectEvent&>(event);
    const SP<BoardObjectFacet>& piece = shovel.boardObject;
    if (timelines == nullptr || assetManager == nullptr || piece.IsNull())
        return;
    BoardView& board = switcherView->GetBoardView();
    const TileCoordinates tile = piece->GetTileCoordinates();
    const unsigned int id = piece->GetInstanceId();
    const CStringId& type = event.GetType();
    if (type == ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_REMOVE)
    {
        const CString name = FlyAnimationName(piece);
        // Only one piece is removed, so there is no climb to work out: the flight shows the
        // model's current rate, or 0 without a growth model.
        queue(new ShovelBoosterRemoveItemPlaybackStep(
            *timelines, board, *assetManager, tile, id,
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(piece),
            IsBlank(name) ? CStringId() : CStringId(name.Get()), piece->GetTypeId(), CountsForTarget(piece),
            ItemValueOf(piece), growthRate != nullptr ? growthRate->GetGrowthRate() : 0u, FlightStarter()));
    }
    else if (type == ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_CRACK)
    {
        const SP<BoardObjectFacet>& created = shovel.created;
        // The new piece may be absent, in which case its id is passed as 0. The id of the cracked
        // piece goes in last.
        queue(new ShovelBoosterCrackEggPlaybackStep(
            *timelines, board, *assetManager, tile, created.IsNull() ? 0u : created->GetInstanceId(),
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(created), id));
    }
    else if (type == ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_DESTRUCTIBLE)
        queue(new ShovelBoosterDecreaseDestructibleHealthPlaybackStep(*timelines, board, *assetManager, tile, id));
    else if (type == ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_STEAL)
        queue(new ShovelBoosterKnockOutStealPlaybackStep(*timelines, board, *assetManager, tile, id));
}
