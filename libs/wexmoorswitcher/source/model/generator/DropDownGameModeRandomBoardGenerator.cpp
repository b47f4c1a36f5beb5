/*
 * Fills and refills a board whose level mixes ordinary objects with collectibles. Initialize
 * splits the level's spawnables into the two kinds and builds a weighted generator for the
 * ordinary ones and the spawn rules for the collectibles; it has to run before anything can be
 * made. Generate puts the collectibles that are due on spawner cells and then has the generator
 * fill the rest. During play CreateSpawnedBoardObject asks the same rules first and falls back to
 * an ordinary object, while DecrementMovesUntilDropDownBoardObjectIsSpawned moves their countdown
 * on.
 */
#include "genericswitcher/model/generator/DropDownGameModeRandomBoardGenerator.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/SpawnableBoardObject.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/component/CollectibleComponentDescription.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/generator/DropDownGameModeCollectibleSpawnRules.h"
#include "genericswitcher/model/generator/DropDownGameModeConfiguration.h"
#include "genericswitcher/model/generator/RandomBoardObjectGenerator.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
DropDownGameModeRandomBoardGenerator::DropDownGameModeRandomBoardGenerator(Robotlegs::ServiceLocator& locator)
    : factory(locator.Resolve<IBoardObjectFactory>())
    , itemTargetProgress(locator.Resolve<IItemTargetProgressModel>())
    , entityDescriptions(locator.Resolve<EntityDescriptionsModel>())
    , level(locator.Resolve<ISwitcherLevel>())
    , randomNumbers(locator.Resolve<RandomNumbersModel>())
{
}

DropDownGameModeRandomBoardGenerator::~DropDownGameModeRandomBoardGenerator() {}

// A type is a collectible when one of its component descriptions is a
// CollectibleComponentDescription. Without descriptions, or for an unknown type, the answer is
// false and the type is treated as an ordinary spawnable.
bool DropDownGameModeRandomBoardGenerator::IsCollectibleType(unsigned int typeId) const
{
    if (entityDescriptions == nullptr)
        return false;
    const SP<EntityDescription> description = entityDescriptions->GetEntityDescriptionByEntityId(typeId);
    if (description.IsNull())
        return false;
    for (const SP<IComponentDescription>& component : description->GetComponentDescriptions())
    {
        if (dynamic_cast<const CollectibleComponentDescription*>(component.Get()) != nullptr)
            return true;
    }
    return false;
}

void DropDownGameModeRandomBoardGenerator::Initialize()
{
    unsigned int collectibleLimit = 0;
    unsigned int movesBetweenCollectibles = 0;
    CVector<unsigned int> collectibleTypeIds;
    // Emptied first, so that a second Initialize does not add the level's spawnables twice.
    nonCollectibleSpawnables.Clear();
    if (level == nullptr)
    {
        CLog::Error("DropDownGameModeRandomBoardGenerator: no level; nothing can be spawned");
    }
    else
    {
        // The cast gives null both for a missing configuration and for one of another mode. The
        // limit and the moves then stay 0, so the countdown starts at zero and the limit is not
        // consulted.
        const DropDownGameModeConfiguration* configuration =
            dynamic_cast<const DropDownGameModeConfiguration*>(level->GetGameModeConfiguration().Get());
        if (configuration != nullptr)
        {
            collectibleLimit = configuration->GetCollectibleLimit();
            movesBetweenCollectibles = configuration->GetMovesBetweenCollectibles();
        }
        else
        {
            CLog::Warning("DropDownGameModeRandomBoardGenerator: level %u has no drop-down configuration; collectibles "
                          "come whenever needed",
                          level->GetId());
        }
        for (const SP<const SpawnableBoardObject>& spawnable : level->GetSpawnableBoardObjects())
        {
            if (IsCollectibleType(spawnable->GetTypeId()))
                collectibleTypeIds.PushBack(spawnable->GetTypeId());
            else
                nonCollectibleSpawnables.PushBack(spawnable);
        }
    }
    // Both helpers are made even without a level, from empty lists. Later calls then pass the null
    // checks and fail for want of something to draw.
    randomBoardObjectGenerator.reset(new RandomBoardObjectGenerator(factory, nonCollectibleSpawnables, randomNumbers));
    collectibleSpawnRules.reset(new DropDownGameModeCollectibleSpawnRules(collectibleLimit, movesBetweenCollectibles,
                                                                          itemTargetProgress, collectibleTypeIds));
}

// Picks among the level's entries for the given types by their weights, using a generator made for
// this one call. Minimums and maximums set on those entries apply as well, so the result can be
// null although the rules allow a collectible. The caller sets the coordinates.
SP<BoardObjectFacet> DropDownGameModeRandomBoardGenerator::CreateCollectible(IBoardModel& board,
                                                                             const CVector<unsigned int>& typeIds)
{
    CVector<SP<const SpawnableBoardObject>> spawnables;
    if (level != nullptr)
    {
        for (unsigned int typeId : typeIds)
        {
            for (const SP<const SpawnableBoardObject>& spawnable : level->GetSpawnableBoardObjects())
            {
                if (spawnable->GetTypeId() == typeId)
                    spawnables.PushBack(spawnable);
            }
        }
    }
    RandomBoardObjectGenerator generator(factory, spawnables, randomNumbers);
    return generator.CreateRandomBoardObjectBasedOnWeight(board);
}

bool DropDownGameModeRandomBoardGenerator::Generate(IBoardModel& board)
{
    if (randomBoardObjectGenerator == nullptr || collectibleSpawnRules == nullptr)
    {
        CLog::Error("DropDownGameModeRandomBoardGenerator: asked to fill the board before it was initialised");
        return false;
    }
    // Spawner cells are gathered whether or not they are free now; whether one can take an object
    // is asked again at each draw, because placed collectibles change the answer.
    CVector<TileCoordinates> candidates;
    for (unsigned int row = 0; row < board.GetNumberOfRows(); ++row)
    {
        for (unsigned int column = 0; column < board.GetNumberOfColumns(); ++column)
        {
            if (board.CanObjectSpawnAtPosition(column, row))
                candidates.PushBack(TileCoordinates(column, row));
        }
    }
    // With a limit of 2 and a countdown above zero, collectibles are added until two are on the
    // board and the list comes back empty. With a countdown of zero the limit does not hold, and
    // they are added until the targets are covered.
    CVector<unsigned int> typeIds = collectibleSpawnRules->GetCollectibleSpawnableItemTypeIds(board);
    // A drawn cell stays a candidate; the draws end when the rules say no more, when no
    // spawner cell can take an object, or after a bounded number of draws.
    for (int draws = 0; typeIds.GetSize() > 0; ++draws)
    {
        // Tested only while a collectible is due, so a board without spawner cells is still filled
        // when none is.
        if (candidates.GetSize() == 0)
        {
            CLog::Error("DropDownGameModeRandomBoardGenerator: collectibles are due and the board has no spawner cell");
            return false;
        }
        bool anyAddable = false;
        for (const TileCoordinates& cell : candidates)
            anyAddable = anyAddable || board.CanBoardObjectBeAddedToTilePosition(cell.GetColumn(), cell.GetRow());
        // Running out of room or draws is no failure: the collectibles placed so far stay and the
        // ordinary fill goes on.
        if (!anyAddable || draws == MAX_SPAWNER_DRAWS)
            break;
        const unsigned int pick =
            randomNumbers != nullptr ? randomNumbers->NextInt(static_cast<unsigned int>(candidates.GetSize())) : 0;
        const TileCoordinates cell = candidates[static_cast<int>(pick)];
        // A draw that hits an occupied cell places nothing but still counts towards the bound.
        if (board.CanBoardObjectBeAddedToTilePosition(cell.GetColumn(), cell.GetRow()))
        {
            const SP<BoardObjectFacet> collectible = CreateCollectible(board, typeIds);
            if (collectible.IsNull())
                return false;
            collectible->SetTileCoordinates(cell);
            board.AddBoardObject(collectible);
        }
        // Asked again after each draw, since the piece just placed may have covered a target or
        // reached the limit.
        typeIds = collectibleSpawnRules->GetCollectibleSpawnableItemTypeIds(board);
    }
    // The ordinary objects come last because the fill takes each open cell, which would leave the
    // collectibles no room.
    return randomBoardObjectGenerator->FillBoard(board);
}

// Returns null before Initialize or when nothing can be drawn. The new object is neither
// positioned nor added to the board here.
SP<BoardObjectFacet> DropDownGameModeRandomBoardGenerator::CreateSpawnedBoardObject(IBoardModel& board)
{
    if (randomBoardObjectGenerator == nullptr || collectibleSpawnRules == nullptr)
        return SP<BoardObjectFacet>();
    const CVector<unsigned int> typeIds = collectibleSpawnRules->GetCollectibleSpawnableItemTypeIds(board);
    if (typeIds.GetSize() > 0)
    {
        // Called before the object is made, so it takes effect even if CreateCollectible yields
        // null, and also when the limit rather than the countdown let the collectible through.
        collectibleSpawnRules->ResetMovesUntilCollectibleIsSpawned();
        return CreateCollectible(board, typeIds);
    }
    return randomBoardObjectGenerator->CreateRandomBoardObjectBasedOnWeight(board);
}

void DropDownGameModeRandomBoardGenerator::DecrementMovesUntilDropDownBoardObjectIsSpawned()
{
    if (collectibleSpawnRules != nullptr)
        collectibleSpawnRules->DecrementMovesUntilCollectibleIsSpawned();
}
} // namespace GenericSwitcher
