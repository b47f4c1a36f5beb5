#pragma once
// One level's locator with the library's board, line matcher, random-board generator, a stub
// level and the no-match pass terminator, for fuzz targets and benchmarks that drive the board
// directly. The board is resolved at construction; the generator is initialised by the caller
// once the level's spawnables are as it wants them. Clear readies a world for another game.

#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/board/BoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/generator/IBoardGenerator.h"
#include "genericswitcher/model/generator/SimpleRandomBoardGenerator.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "genericswitcher/util/TransformBoardObjectDueToMatchHelper.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorswitchertest/NoMatchPassTerminator.h"
#include "wexmoorswitchertest/StubSwitcherLevel.h"

class StubBoardWorld
{
public:
    StubBoardWorld(GenericSwitcher::EntityDescriptionsModel& descriptions, unsigned int columns, unsigned int rows,
                   unsigned int colours, unsigned int weight, unsigned int turns)
        : factory(descriptions), level(colours, weight, turns), columns(columns), rows(rows)
    {
        using namespace GenericSwitcher;
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<FacetManager, FacetManager>(&facetManager);
        locator.RegisterUnmanagedSingleton<EntityDescriptionsModel, EntityDescriptionsModel>(&descriptions);
        locator.RegisterUnmanagedSingleton<IBoardObjectFactory, BoardObjectFactory>(&factory);
        locator.RegisterUnmanagedSingleton<RandomNumbersModel, RandomNumbersModel>(&random);
        locator.RegisterUnmanagedSingleton<ISwitcherLevel, StubSwitcherLevel>(&level);
        locator.RegisterUnmanagedSingleton<IMatcher, StandardLinear3Matcher>(&matcher);
        locator.RegisterUnmanagedSingleton<IPassTerminator, NoMatchPassTerminator>(&terminator);
        locator.RegisterSingleton<TransformBoardObjectDueToMatchHelper, TransformBoardObjectDueToMatchHelper>();
        locator.RegisterSingleton<IBoardGenerator, SimpleRandomBoardGenerator>();
        locator.RegisterSingleton<IBoardModel, BoardModel>();
        locator.RegisterUnmanagedValue("numberOfColumns", &this->columns);
        locator.RegisterUnmanagedValue("numberOfRows", &this->rows);
        board = locator.Resolve<IBoardModel>();
        terminator.SetBoard(board);
    }

    StubBoardWorld(const StubBoardWorld&) = delete;
    StubBoardWorld& operator=(const StubBoardWorld&) = delete;

    void InitializeGenerator() { locator.Resolve<GenericSwitcher::IBoardGenerator>()->Initialize(); }

    // Takes every object off the board and the level's spawnables away, so that one world
    // serves game after game: building a world costs more than a small game.
    void Clear()
    {
        using namespace GenericSwitcher;
        board->UnselectSwappable();
        board->ClearBoardSnapshot();
        board->RemoveAllBoardObjects();
        // A search of the empty board lets go of the swaps the last one listed, and of their pieces.
        board->GetPossibleSwaps();
        // Entities that are no board objects, or were added twice, are not in the board's lists.
        const CVector<SP<Entity>> left = facetManager.GetEntities();
        for (const SP<Entity>& entity : left)
            facetManager.RemoveEntityByFacet(FacetUtils::CreateFacet<BoardObjectFacet>(entity));
        level.spawnables = CVector<SP<const SpawnableBoardObject>>();
    }

    Flash::EventDispatcher dispatcher;
    GenericSwitcher::FacetManager facetManager;
    GenericSwitcher::BoardObjectFactory factory;
    GenericSwitcher::RandomNumbersModel random;
    StubSwitcherLevel level;
    GenericSwitcher::StandardLinear3Matcher matcher;
    NoMatchPassTerminator terminator;
    unsigned int columns;
    unsigned int rows;
    // Last, so that what it made is released before the objects above that it refers to.
    Robotlegs::ServiceLocator locator;
    GenericSwitcher::IBoardModel* board = nullptr;
};
