#pragma once
// The board generator of drop-down levels: collectibles come in at spawner cells by their own
// rules, everything else by weighted draws over the level's other spawnable types.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/generator/IBoardGenerator.h"

#include <memory>

namespace Robotlegs
{
class ServiceLocator;
}

namespace GenericSwitcher
{
class DropDownGameModeCollectibleSpawnRules;
class EntityDescriptionsModel;
class IBoardObjectFactory;
class IItemTargetProgressModel;
class ISwitcherLevel;
class RandomBoardObjectGenerator;
class RandomNumbersModel;
class SpawnableBoardObject;

class DropDownGameModeRandomBoardGenerator : public IBoardGenerator
{
public:
    // Draws of a spawner cell for the first collectibles before the fill goes on without them.
    static const int MAX_SPAWNER_DRAWS = 1000;

    explicit DropDownGameModeRandomBoardGenerator(Robotlegs::ServiceLocator& locator);
    ~DropDownGameModeRandomBoardGenerator() override;

    // Reads the level's drop-down configuration (none: no limit and no countdown) and splits
    // the spawnable types into collectibles and the rest.
    void Initialize() override;
    // Puts the collectibles that may come at random spawner cells, then fills the rest. False
    // before Initialize, when collectibles are due and the board has no spawner cell, or when
    // the fill fails.
    bool Generate(IBoardModel& board) override;
    // A collectible when one may come (the countdown starts again), otherwise another type.
    SP<BoardObjectFacet> CreateSpawnedBoardObject(IBoardModel& board) override;
    bool IsBoardInitialized() const override { return randomBoardObjectGenerator != nullptr; }

    void DecrementMovesUntilDropDownBoardObjectIsSpawned();

private:
    // An object of one of the types, drawn over the level's spawnables of those types.
    SP<BoardObjectFacet> CreateCollectible(IBoardModel& board, const CVector<unsigned int>& typeIds);
    bool IsCollectibleType(unsigned int typeId) const;

    IBoardObjectFactory* factory;
    IItemTargetProgressModel* itemTargetProgress;
    EntityDescriptionsModel* entityDescriptions;
    ISwitcherLevel* level;
    RandomNumbersModel* randomNumbers;
    std::unique_ptr<RandomBoardObjectGenerator> randomBoardObjectGenerator;
    CVector<SP<const SpawnableBoardObject>> nonCollectibleSpawnables;
    std::unique_ptr<DropDownGameModeCollectibleSpawnRules> collectibleSpawnRules;
};
} // namespace GenericSwitcher
