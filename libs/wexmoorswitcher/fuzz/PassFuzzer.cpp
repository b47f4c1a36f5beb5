// Any bytes as a board, then falling, refill, the shuffle and a whole move of passes: each
// ends, falling and refill never put a piece where one already blocks, a shuffle only
// exchanges the cells of falling pieces, and the passes stop on a board without a match (or
// at their bound).
//
// Bytes: columns, rows (1 to 8 each), the seed, one byte per cell, then triples that put stray
// pieces at any coordinates, off the board included.
#include "core/base/CLog.h"
#include "genericswitcher/controller/PassProcessor.h"
#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/event/PassPhaseEvent.h"
#include "genericswitcher/event/PassProcessorEvent.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/IPassTerminator.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/SpawnableBoardObject.h"
#include "genericswitcher/model/board/BoardModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/GravityFacet.h"
#include "genericswitcher/model/facet/PathBlockingFacet.h"
#include "genericswitcher/model/generator/IBoardGenerator.h"
#include "genericswitcher/model/generator/SimpleRandomBoardGenerator.h"
#include "genericswitcher/model/matcher/IMatcher.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "genericswitcher/util/TransformBoardObjectDueToMatchHelper.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/Event.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorswitchertest/StubBoardWorld.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

using namespace GenericSwitcher;

namespace
{
const int MAX_STRAYS = 16;

const char* const KINDS[] = {
    "{\"id\": 1, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"matchable\": {\"color\": 1}, "
    "\"swappable\": {}, \"gravity\": {}, \"pathBlocking\": {}}}",
    "{\"id\": 2, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"matchable\": {\"color\": 2}, "
    "\"swappable\": {}, \"gravity\": {}, \"pathBlocking\": {}}}",
    "{\"id\": 3, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"matchable\": {\"color\": 3}, "
    "\"swappable\": {}, \"gravity\": {}, \"pathBlocking\": {}}}",
    "{\"id\": 4, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"matchable\": {\"color\": 4}, "
    "\"swappable\": {}, \"gravity\": {}, \"pathBlocking\": {}}}",
    "{\"id\": 501, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"emptySpaceView\": {}, "
    "\"pathBlocking\": {}}}",
    "{\"id\": 701, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": {\"lockObjectInTile\": "
    "true}}}",
    "{\"id\": 702, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": "
    "{\"preventsMatchesAtTile\": true}}}",
    "{\"id\": 703, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": "
    "{\"preventsObjectRemoval\": true}}}",
    "{\"id\": 704, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": "
    "{\"followObjectFromTile\": true}}}",
    "{\"id\": 901, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"spawner\": {}, \"tileShare\": {}}}",
};

// What a cell byte puts in its cell; empty cells come most often, so that pieces fall.
const std::vector<unsigned int> CELLS[] = {{},       {},       {},       {1},      {2},   {3},      {4},   {501},
                                           {1, 701}, {2, 702}, {3, 703}, {4, 704}, {901}, {1, 901}, {701}, {702}};

EntityDescriptionsModel& Descriptions()
{
    static EntityDescriptionsModel* model = []()
    {
        EntityDescriptionsModel* result = new EntityDescriptionsModel();
        StringToComponentDescriptionDTOClassMapping dtoMapping;
        ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
        for (const char* text : KINDS)
        {
            SP<EntityDescriptionDTO> dto =
                EntityDescriptionDTO::MakeFromJSON(text, static_cast<unsigned int>(std::strlen(text)), dtoMapping);
            if (dto.IsNull())
                std::abort();
            result->AddEntityDescription(EntityDescription::MakeFromDTO(*dto, descriptionMapping));
        }
        return result;
    }();
    return *model;
}

// One world per board size, built once per process and cleared for every input; it counts the
// passes begun.
struct SFuzzWorld
{
    SFuzzWorld(unsigned int columns, unsigned int rows) : world(Descriptions(), columns, rows, 4, 1, 1)
    {
        world.dispatcher.AddEventListener(PassPhaseEvent::PASS_START, [this](const Flash::Event&) { ++passes; });
    }

    StubBoardWorld world;
    int passes = 0;
};

SFuzzWorld& WorldOfSize(unsigned int columns, unsigned int rows)
{
    static std::map<unsigned int, std::unique_ptr<SFuzzWorld>> worlds;
    std::unique_ptr<SFuzzWorld>& entry = worlds[columns * 16 + rows];
    if (entry)
    {
        entry->world.Clear();
        // The level's crops, as a new world has them.
        for (unsigned int colour = 1; colour <= 4; ++colour)
            entry->world.level.AddSpawnable(colour, 1);
    }
    else
    {
        entry.reset(new SFuzzWorld(columns, rows));
    }
    entry->passes = 0;
    return *entry;
}

// Empties the world when an input is done, so that the input frees what it made: the fuzzer
// runs an input again and looks for leaks whenever it ends with more allocations than frees.
struct SClearedAtEnd
{
    explicit SClearedAtEnd(StubBoardWorld& world) : world(world) {}
    ~SClearedAtEnd()
    {
        world.Clear();
        world.InitializeGenerator();
    }

    StubBoardWorld& world;
};

// The most path blockers standing in one cell of the board.
int MostBlockersInACell(IBoardModel& board)
{
    // Kept between calls: the check runs after every step of a pass.
    static std::vector<int> counts;
    counts.assign(board.GetNumberOfColumns() * board.GetNumberOfRows(), 0);
    int most = 0;
    for (const SP<PathBlockingFacet>& blocker : board.GetPathBlockers())
    {
        const TileCoordinates cell = blocker->GetTileCoordinates();
        if (board.IsTilePositionOnBoard(cell.GetColumn(), cell.GetRow()))
            most = std::max(most, ++counts[cell.GetColumn() + cell.GetRow() * board.GetNumberOfColumns()]);
    }
    return most;
}

// The cells of the falling pieces: a shuffle exchanges them and moves nothing else but the
// tile shares that follow them.
std::vector<unsigned long long> SortedCells(IBoardModel& board)
{
    std::vector<unsigned long long> cells;
    for (const SP<GravityFacet>& object : board.GetGravitationalObjects())
        cells.push_back((static_cast<unsigned long long>(object->GetTileCoordinates().GetColumn()) << 32) |
                        object->GetTileCoordinates().GetRow());
    std::sort(cells.begin(), cells.end());
    return cells;
}

void CheckBlockers(IBoardModel& board, bool strays)
{
    // Stray pieces may share a cell from the start; otherwise no piece ever lands on another.
    if (!strays && MostBlockersInACell(board) > 1)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size < 3 || size > 4096)
        return 0;
    unsigned int columns = data[0] % 8 + 1;
    unsigned int rows = data[1] % 8 + 1;
    const unsigned int seed = data[2];
    size_t at = 3;

    SFuzzWorld& fuzzWorld = WorldOfSize(columns, rows);
    StubBoardWorld& world = fuzzWorld.world;
    const SClearedAtEnd clearedAtEnd(world);
    IBoardModel& board = *world.board;
    BoardObjectFactory& factory = world.factory;
    world.InitializeGenerator();
    world.random.SetSeed(seed);

    for (unsigned int cell = 0; cell < columns * rows && at < size; ++cell, ++at)
    {
        for (unsigned int typeId : CELLS[data[at] % (sizeof(CELLS) / sizeof(CELLS[0]))])
            board.AddBoardObject(factory.CreateBoardObject(typeId, TileCoordinates(cell % columns, cell / columns)));
    }
    const bool strays = at + 2 < size;
    // A few per input, as a budget: each more costs a whole object and tells little the first
    // did not.
    for (int stray = 0; at + 2 < size && stray < MAX_STRAYS; at += 3, ++stray)
    {
        const unsigned int column = data[at] >= 250 ? 0xFFFFFFFFu - data[at + 1] : data[at] % 10;
        board.AddBoardObject(
            factory.CreateBoardObject(1 + data[at + 2] % 4, TileCoordinates(column, data[at + 1] % 10)));
    }

    const int objects = board.GetBoardObjects().GetSize();
    board.DropFloatingGravitationalObjects();
    if (board.GetBoardObjects().GetSize() != objects)
        std::abort();
    CheckBlockers(board, strays);
    board.FillEmptyTilesWithRandomItems();
    CheckBlockers(board, strays);

    const std::vector<unsigned long long> beforeShuffle = SortedCells(board);
    board.ShuffleItems();
    if (SortedCells(board) != beforeShuffle)
        std::abort();

    PassProcessor processor(world.locator);
    bool complete = false;
    processor.AddEventListener(PassProcessorEvent::COMPLETE, [&complete](const Flash::Event&) { complete = true; });
    board.UpdateBoardSnapshot();
    processor.Start();
    // Every drop and refill repeated within a pass moves a piece down or makes one, so a pass
    // has at most as many of them as pieces can fall rows and cells can be fed.
    const int limit = PassProcessor::MAX_PASSES * (2 * static_cast<int>(columns * rows * (rows + 1)) + 8);
    int updates = 0;
    while (!complete && updates < limit)
    {
        processor.Update();
        ++updates;
        CheckBlockers(board, strays);
    }
    if (!complete)
        std::abort();
    if (board.HasMatches() && fuzzWorld.passes < PassProcessor::MAX_PASSES)
        std::abort();
    return 0;
}
