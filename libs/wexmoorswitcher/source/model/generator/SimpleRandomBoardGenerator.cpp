/*
 * Fills a board and supplies single objects from all of the level's spawnables, with no special
 * kinds. Initialize builds the weighted generator that the other calls hand their work to, so it
 * has to come first, and calling it again replaces that generator.
 */
#include "genericswitcher/model/generator/SimpleRandomBoardGenerator.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/SpawnableBoardObject.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/generator/RandomBoardObjectGenerator.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
SimpleRandomBoardGenerator::SimpleRandomBoardGenerator(Robotlegs::ServiceLocator& locator)
    : locator(locator)
    , factory(locator.Resolve<IBoardObjectFactory>())
    , level(locator.Resolve<ISwitcherLevel>())
    , randomNumbers(locator.Resolve<RandomNumbersModel>())
{
}

SimpleRandomBoardGenerator::~SimpleRandomBoardGenerator() {}

void SimpleRandomBoardGenerator::Initialize()
{
    CVector<SP<const SpawnableBoardObject>> spawnables;
    if (level != nullptr)
        spawnables = level->GetSpawnableBoardObjects();
    else
        CLog::Error("SimpleRandomBoardGenerator: no level; nothing can be spawned");
    // Made even without a level, from an empty list; FillBoard then fails at the first open cell
    // because there is no weight to draw from.
    randomBoardObjectGenerator.reset(new RandomBoardObjectGenerator(factory, spawnables, randomNumbers));
}

bool SimpleRandomBoardGenerator::Generate(IBoardModel& board)
{
    if (randomBoardObjectGenerator == nullptr)
    {
        CLog::Error("SimpleRandomBoardGenerator: asked to fill the board before it was initialised");
        return false;
    }
    return randomBoardObjectGenerator->FillBoard(board);
}

// Returns null before Initialize, here without logging, and also when nothing can be drawn. The
// caller has to place the object.
SP<BoardObjectFacet> SimpleRandomBoardGenerator::CreateSpawnedBoardObject(IBoardModel& board)
{
    if (randomBoardObjectGenerator == nullptr)
        return SP<BoardObjectFacet>();
    return randomBoardObjectGenerator->CreateRandomBoardObjectBasedOnWeight(board);
}
} // namespace GenericSwitcher
