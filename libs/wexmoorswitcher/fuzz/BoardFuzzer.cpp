// Any bytes as a board layout and a list of spawnable types: matching, the possible-swap
// search, removal and the start-of-level fill end, and their results hold together.
//
// Bytes: columns, rows (1 to 8 each), one byte per cell, then pairs of (type, weight) bytes
// for the spawnables; what is left over puts stray objects at any coordinates.
#include "core/base/CLog.h"
#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/event/BoardCreationFailedEvent.h"
#include "genericswitcher/event/BoardObjectsCreatedEvent.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/SpawnableBoardObject.h"
#include "genericswitcher/model/board/BoardModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/generator/IBoardGenerator.h"
#include "genericswitcher/model/generator/SimpleRandomBoardGenerator.h"
#include "genericswitcher/model/matcher/IMatcher.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "genericswitcher/util/TransformBoardObjectDueToMatchHelper.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/Event.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorswitchertest/StubBoardWorld.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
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
    "{\"id\": 5, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"matchable\": {\"color\": 1}, "
    "\"transformer\": {\"transformationMap\": [[1, 2]]}}}",
    "{\"id\": 501, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"pathBlocking\": {}}}",
    "{\"id\": 701, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": {\"lockObjectInTile\": "
    "true}}}",
    "{\"id\": 702, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": "
    "{\"preventsMatchesAtTile\": true}}}",
    "{\"id\": 703, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": "
    "{\"preventsObjectRemoval\": true}}}",
    "{\"id\": 901, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, \"spawner\": {}, \"tileShare\": {}}}",
};

// What a cell byte puts in its cell.
const std::vector<unsigned int> CELLS[] = {{},    {1},      {2},      {3},      {4},   {5},
                                           {501}, {1, 701}, {2, 702}, {3, 703}, {901}, {4, 901}};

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

// One world per board size, built once per process and cleared for every input; it records
// whether the start of the level made a board or gave up.
struct SFuzzWorld
{
    SFuzzWorld(unsigned int columns, unsigned int rows) : world(Descriptions(), columns, rows, 0, 0, 1)
    {
        world.dispatcher.AddEventListener(BoardObjectsCreatedEvent::CREATED_IN_POSITION,
                                          [this](const Flash::Event&) { created = true; });
        world.dispatcher.AddEventListener(BoardCreationFailedEvent::BOARD_CREATION_FAILED,
                                          [this](const Flash::Event&) { failed = true; });
    }

    StubBoardWorld world;
    bool created = false;
    bool failed = false;
};

SFuzzWorld& WorldOfSize(unsigned int columns, unsigned int rows)
{
    static std::map<unsigned int, std::unique_ptr<SFuzzWorld>> worlds;
    std::unique_ptr<SFuzzWorld>& entry = worlds[columns * 16 + rows];
    if (entry)
        entry->world.Clear();
    else
        entry.reset(new SFuzzWorld(columns, rows));
    entry->created = false;
    entry->failed = false;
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

std::vector<unsigned int> Cells(IBoardModel& board)
{
    std::vector<unsigned int> cells;
    for (const SP<BoardObjectFacet>& object : board.GetBoardObjects())
    {
        cells.push_back(object->GetTileCoordinates().GetColumn());
        cells.push_back(object->GetTileCoordinates().GetRow());
    }
    return cells;
}

void CheckMatches(BoardModel& board)
{
    const CVector<SP<Match>> matches = board.GetMatches();
    std::set<const Entity*> seen;
    for (const SP<Match>& match : matches)
    {
        if (match->GetNumberOfMatchables() < 3)
            std::abort();
        for (const SP<MatchableFacet>& matchable : match->GetMatchables())
        {
            if (!seen.insert(matchable->GetEntity().Get()).second)
                std::abort();
        }
    }
    if (board.HasMatches() != (matches.GetSize() > 0))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size < 2 || size > 4096)
        return 0;
    unsigned int columns = data[0] % 8 + 1;
    unsigned int rows = data[1] % 8 + 1;
    size_t at = 2;

    SFuzzWorld& fuzzWorld = WorldOfSize(columns, rows);
    StubBoardWorld& world = fuzzWorld.world;
    const SClearedAtEnd clearedAtEnd(world);
    BoardModel& board = *static_cast<BoardModel*>(world.board);
    BoardObjectFactory& factory = world.factory;

    CVector<SP<BoardObjectFacet>> layout;
    for (unsigned int cell = 0; cell < columns * rows && at < size; ++cell, ++at)
    {
        for (unsigned int typeId : CELLS[data[at] % (sizeof(CELLS) / sizeof(CELLS[0]))])
            layout.PushBack(factory.CreateBoardObject(typeId, TileCoordinates(cell % columns, cell / columns)));
    }
    const unsigned int spawnableCount = at < size ? data[at++] % 6 : 0;
    for (unsigned int i = 0; i < spawnableCount && at + 1 < size; ++i, at += 2)
        world.level.AddSpawnable(data[at] % 6, data[at + 1] % 4, data[at + 1] / 64, data[at + 1] / 16 % 4);
    // Stray objects wherever the bytes say, off the board included; a few per input, as a
    // budget: each more costs a whole object and tells little the first did not.
    for (int stray = 0; at + 2 < size && stray < MAX_STRAYS; at += 3, ++stray)
    {
        const unsigned int column = data[at] >= 250 ? 0xFFFFFFFFu - data[at + 1] : data[at] % 10;
        layout.PushBack(factory.CreateBoardObject(1 + data[at + 2] % 4, TileCoordinates(column, data[at + 1] % 10)));
    }

    for (const SP<BoardObjectFacet>& object : layout)
        board.AddBoardObject(object);
    CheckMatches(board);
    const std::vector<unsigned int> before = Cells(board);
    const CVector<SP<PossibleSwap>> swaps = board.GetPossibleSwaps();
    if (Cells(board) != before || board.HasPossibleSwaps() != (swaps.GetSize() > 0))
        std::abort();
    for (const SP<PossibleSwap>& swap : swaps)
    {
        // The board is as the search left it, so every match is still there to be made.
        if (!board.AreBoardObjectsAdjacent(swap->GetSwappable(), swap->GetNeighbour()) || swap->GetMatch().IsNull())
            std::abort();
    }
    board.UpdateBoardSnapshot();
    board.RemoveMatchedItems();
    CheckMatches(board);

    world.random.SetSeed(size);
    world.InitializeGenerator();
    board.StartWithBoardObjects(layout, data[0] >= 128);
    if (fuzzWorld.created == fuzzWorld.failed)
        std::abort();
    return 0;
}
