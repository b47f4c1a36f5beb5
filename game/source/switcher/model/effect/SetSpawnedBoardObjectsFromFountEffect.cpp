/*
 * Turns up to MAX_REPLACED randomly chosen board objects into water crops when a fount goes off,
 * and puts a spent fount in the fount's cell. GetBoardObjectsToReplace shuffles the board's
 * objects and keeps the first ones that pass IsItemValidToReplace, which in turn asks
 * IsPartOfMatchThisPass. Apply then makes the exchanges and reports old pieces, new pieces and
 * both founts in one event. The private steps use board and random unchecked, so Apply's opening
 * test must come first.
 */
#include "switcher/model/effect/SetSpawnedBoardObjectsFromFountEffect.h"

#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/GravityFacet.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/PathBlockingFacet.h"
#include "genericswitcher/model/facet/RemovableFacet.h"
#include "genericswitcher/model/facet/SpawnerFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/effect/SetSpawnedBoardObjectsFromFountEffectEvent.h"
#include "switcher/model/IPassModel.h"
#include "switcher/model/facet/BonusQuantityModifierFacet.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

using GenericSwitcher::BoardObjectFacet;

SetSpawnedBoardObjectsFromFountEffect::SetSpawnedBoardObjectsFromFountEffect(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , passModel(locator.Resolve<IPassModel>())
    , random(locator.Resolve<GenericSwitcher::RandomNumbersModel>())
    , creator(locator, "SetSpawnedBoardObjectsFromFountEffect")
{
}

void SetSpawnedBoardObjectsFromFountEffect::Apply(const GenericSwitcher::RemovableFacet& fount)
{
    if (board == nullptr || random == nullptr || dispatcher == nullptr)
        return;
    CVector<SP<BoardObjectFacet>> replaced;
    CVector<SP<BoardObjectFacet>> created;
    // The picks are complete before the first exchange, so water added here can't influence the
    // selection.
    for (const SP<BoardObjectFacet>& object : GetBoardObjectsToReplace())
    {
        const SP<BoardObjectFacet> water = creator.Create(WATER_CROP, object->GetTileCoordinates());
        // A failed creation leaves the old object in place and adds to neither list, so replaced
        // and created correspond by index.
        if (water.IsNull())
            continue;
        board->RemoveBoardObject(object);
        replaced.PushBack(object);
        board->AddBoardObject(water);
        created.PushBack(water);
    }
    const SP<BoardObjectFacet> spent = creator.Create(SPENT_FOUNT, fount.GetTileCoordinates());
    if (!spent.IsNull())
        board->AddBoardObject(spent);
    // Sent even if nothing was replaced. The last argument is null when the spent fount could not
    // be created.
    dispatcher->DispatchEvent(SetSpawnedBoardObjectsFromFountEffectEvent(
        SetSpawnedBoardObjectsFromFountEffectEvent::SET_SPAWNED_BOARD_OBJECTS_FROM_FOUNT_EFFECT, replaced, created,
        GenericSwitcher::FacetUtils::CreateFacet<GenericSwitcher::RemovableFacet>(fount.GetEntity()), spent));
}

CVector<SP<BoardObjectFacet>> SetSpawnedBoardObjectsFromFountEffect::GetBoardObjectsToReplace()
{
    CVector<SP<BoardObjectFacet>> objects = board->GetBoardObjects();
    const unsigned int count = static_cast<unsigned int>(objects.GetSize());
    // Shuffles by swapping each position with a random one at or after it. Writing position + 1 <
    // count avoids count - 1, which would wrap round for an empty list.
    for (unsigned int position = 0; position + 1 < count; ++position)
    {
        // The range shrinks with each step: with 5 objects and position 2, NextInt(3) adds 0 to 2,
        // so other is 2, 3 or 4.
        const unsigned int other = position + random->NextInt(count - position);
        const SP<BoardObjectFacet> held = objects[static_cast<int>(position)];
        objects[static_cast<int>(position)] = objects[static_cast<int>(other)];
        objects[static_cast<int>(other)] = held;
    }
    CVector<SP<BoardObjectFacet>> taken;
    for (const SP<BoardObjectFacet>& object : objects)
    {
        // Tested before each pick, so the list never exceeds MAX_REPLACED. With too few valid
        // objects, the loop runs out and the list is shorter.
        if (static_cast<unsigned int>(taken.GetSize()) >= MAX_REPLACED)
            break;
        if (IsItemValidToReplace(object))
            taken.PushBack(object);
    }
    return taken;
}

// Looks through all matches of the current pass for the same entity. Without a pass model, no
// object counts as matched.
bool SetSpawnedBoardObjectsFromFountEffect::IsPartOfMatchThisPass(const BoardObjectFacet& object)
{
    if (passModel == nullptr)
        return false;
    for (const SP<GenericSwitcher::Match>& match : passModel->GetMatches())
    {
        for (const SP<GenericSwitcher::MatchableFacet>& matchable : match->GetMatchables())
        {
            if (matchable->ReferencesSameEntityAs(object))
                return true;
        }
    }
    return false;
}

// Each test rules out one kind of object, and what passes them all may become water. A missing
// matchable or swappable facet is no obstacle in itself.
bool SetSpawnedBoardObjectsFromFountEffect::IsItemValidToReplace(const SP<BoardObjectFacet>& object)
{
    using GenericSwitcher::FacetUtils;
    const SP<GenericSwitcher::Entity>& entity = object->GetEntity();
    if (IsPartOfMatchThisPass(*object))
        return false;
    const SP<GenericSwitcher::MatchableFacet> matchable =
        FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::MatchableFacet>(object);
    // Pieces with match effects of their own are kept, so the fount doesn't wipe out those
    // effects.
    if (!matchable.IsNull() && matchable->GetMatchEffectClasses().GetSize() > 0)
        return false;
    if (BonusQuantityModifierFacet::EntityConformsToFacet(entity))
        return false;
    // A tile share stands in a cell with a piece; water put in its place would stand on that
    // piece.
    if (GenericSwitcher::TileShareFacet::EntityConformsToFacet(entity))
        return false;
    if (board->IsBoardObjectLocked(object))
        return false;
    // Existing water is skipped, so none of the limited picks is spent on a piece that would not
    // change.
    if (object->GetTypeId() == WATER_CROP)
        return false;
    // Blocking alone doesn't exclude an object: one that blocks the path but also has gravity may
    // still be replaced.
    if (GenericSwitcher::PathBlockingFacet::EntityConformsToFacet(entity) &&
        !GenericSwitcher::GravityFacet::EntityConformsToFacet(entity))
        return false;
    if (GenericSwitcher::SpawnerFacet::EntityConformsToFacet(entity))
        return false;
    const SP<GenericSwitcher::SwappableFacet> swappable =
        FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::SwappableFacet>(object);
    // The null test comes first, so an object that can't be swapped is accepted without asking for
    // its swap effects.
    return swappable.IsNull() || !swappable->HasSwapEffectClasses();
}
