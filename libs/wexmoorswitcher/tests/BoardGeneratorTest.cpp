/*
 * Checks how random boards are filled and how single objects are picked for spawning: by weight,
 * under minimum and maximum counts, and with collectibles that a drop-down level brings in. Boards
 * are written as text, one character per cell, and the board's random source either follows a
 * script or a seed and records the bound of each draw, so tests can count draws as well as look at
 * results. The lower-level tests call a generator directly, while the board tests go through
 * Start, which initializes the generator, starts the board and reports the outcome by event.
 * Limits are judged on the objects standing on the board, so several tests place objects between
 * calls.
 */
#include "coretest/LogCapture.h"
#include "genericswitcher/event/BoardCreationFailedEvent.h"
#include "genericswitcher/event/BoardObjectsCreatedEvent.h"
#include "genericswitcher/model/ItemTargetProgressModel.h"
#include "genericswitcher/model/generator/DropDownGameModeCollectibleSpawnRules.h"
#include "genericswitcher/model/generator/DropDownGameModeConfiguration.h"
#include "genericswitcher/model/generator/DropDownGameModeRandomBoardGenerator.h"
#include "genericswitcher/model/generator/MinMaxSpawnBoardObjectHelper.h"
#include "genericswitcher/model/generator/RandomBoardObjectGenerator.h"
#include "genericswitcher/model/generator/SimpleRandomBoardGenerator.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace GenericSwitcher;

namespace
{
const unsigned int COLLECTIBLE = 20;

// Fields are in the order the SpawnableBoardObject constructor and AddSpawnable take them, so a
// row such as {2, 5, 2, 0} reads as type 2, weight 5, at least 2 objects. A maximum of 0 means no
// upper limit.
struct SSpawnable
{
    unsigned int typeId;
    unsigned int weight;
    unsigned int minimum;
    unsigned int maximum;
};

CVector<SP<const SpawnableBoardObject>> Spawnables(std::initializer_list<SSpawnable> list)
{
    CVector<SP<const SpawnableBoardObject>> result;
    for (const SSpawnable& entry : list)
        result.PushBack(SP<const SpawnableBoardObject>(
            new SpawnableBoardObject(entry.typeId, entry.weight, entry.minimum, entry.maximum)));
    return result;
}

// Puts the spawnables into the level, from where the board's own generator gets them. Spawnables()
// above serves the tests that build a generator by hand.
void AddToLevel(TextBoard& board, std::initializer_list<SSpawnable> list)
{
    for (const SSpawnable& entry : list)
        board.level.AddSpawnable(entry.typeId, entry.weight, entry.minimum, entry.maximum);
}

// Starts the board from the objects loaded on it, as the game preparation starts it from the
// level's layout, and tells how it ended.
std::string Start(TextBoard& board)
{
    const CVector<SP<BoardObjectFacet>> layout = board.Board().GetBoardObjects();
    // The listeners append instead of assigning, so a start that raised both events, or one of
    // them twice, gives a text that equals neither "created" nor "failed". It stays empty if no
    // event comes before the start returns.
    std::string result;
    board.dispatcher.AddEventListener(BoardObjectsCreatedEvent::CREATED_IN_POSITION,
                                      [&result](const Flash::Event&) { result += "created"; });
    board.dispatcher.AddEventListener(BoardCreationFailedEvent::BOARD_CREATION_FAILED,
                                      [&result](const Flash::Event&) { result += "failed"; });
    // Must come before the start: until it is initialized, the generator hands out no spawned
    // objects.
    board.Generator().Initialize();
    board.Board().StartWithBoardObjects(layout, false);
    return result;
}

// Equal weights and no limits, so each of the four types has the same chance in a draw.
const SSpawnable FOUR_CROPS[] = {{1, 10, 0, 0}, {2, 10, 0, 0}, {3, 10, 0, 0}, {4, 10, 0, 0}};
} // namespace

TEST(RandomBoardObjectGenerator, DrawsIndexByRunningWeight)
{
    // The draw is compared with the running sum of the weights. Weights 1 and 3 give a total of 4:
    // draw 0 lies below 1 and picks index 0, draws 1 to 3 lie below 4 and pick index 1. A type of
    // weight 0 adds nothing to the sum, so no draw can land on it, whether it stands first or
    // last.
    struct SCase
    {
        std::initializer_list<SSpawnable> spawnables;
        unsigned int draw;
        int index;
    };
    const SCase cases[] = {
        {{{1, 1, 0, 0}, {2, 3, 0, 0}}, 0, 0},
        {{{1, 1, 0, 0}, {2, 3, 0, 0}}, 1, 1},
        {{{1, 1, 0, 0}, {2, 3, 0, 0}}, 3, 1},
        {{{1, 0, 0, 0}, {2, 2, 0, 0}, {3, 0, 0, 0}}, 0, 1},
        {{{1, 0, 0, 0}, {2, 2, 0, 0}, {3, 0, 0, 0}}, 1, 1},
    };
    for (const SCase& example : cases)
    {
        TextBoard board;
        // The generator is handed the addresses of the board's factory and random source, so the
        // board has to be declared before it.
        RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables(example.spawnables), &board.random);
        board.random.script = {example.draw};
        EXPECT_EQ(generator.GetRandomIndexFromWeights(), example.index) << example.draw;
        ASSERT_EQ(board.random.bounds.size(), 1u);
    }
}

// With a total weight of 0 there is no range to draw from: the index is -1, the object is null and
// the random source is left alone. The two calls together log one error.
TEST(RandomBoardObjectGenerator, NoWeightNoDrawNoObject)
{
    TextBoard board("..\n");
    RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables({{1, 0, 0, 0}, {2, 0, 0, 0}}), &board.random);
    LogCapture log;
    EXPECT_EQ(generator.GetRandomIndexFromWeights(), -1);
    EXPECT_TRUE(generator.CreateRandomBoardObjectBasedOnWeight(board.Board()).IsNull());
    EXPECT_TRUE(board.random.bounds.empty());
    EXPECT_EQ(log.ErrorCount(), 1);
}

// Type 2 has a minimum of 2, so the first two objects are of that type and take no draw. The third
// finds the minimum met and takes one draw by weight; its type is left open.
TEST(RandomBoardObjectGenerator, TypesUnderTheirMinimumComeFirstWithoutDraws)
{
    TextBoard board("....\n");
    RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables({{1, 5, 0, 0}, {2, 5, 2, 0}}), &board.random);
    std::vector<unsigned int> types;
    for (unsigned int column = 0; column < 3; ++column)
    {
        const SP<BoardObjectFacet> object = generator.CreateRandomBoardObjectBasedOnWeight(board.Board());
        ASSERT_FALSE(object.IsNull());
        object->SetTileCoordinates(TileCoordinates(column, 0));
        // The minimum is counted on the board, so without this step type 2 would stay under it and
        // the third object would not be drawn either.
        board.Board().AddBoardObject(object);
        types.push_back(object->GetTypeId());
        if (column < 2)
        {
            EXPECT_TRUE(board.random.bounds.empty());
        }
    }
    EXPECT_EQ(types[0], 2u);
    EXPECT_EQ(types[1], 2u);
    EXPECT_EQ(board.random.bounds.size(), 1u);
}

// Two a stand on the board and type 1 has a maximum of 2. The script draws type 1 twice, which is
// turned down both times, then type 2.
TEST(RandomBoardObjectGenerator, TypeAtItsMaximumIsDrawnAgain)
{
    TextBoard board("aa..\n");
    RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables({{1, 1, 0, 2}, {2, 1, 0, 0}}), &board.random);
    board.random.script = {0, 0, 1};

    const SP<BoardObjectFacet> object = generator.CreateRandomBoardObjectBasedOnWeight(board.Board());
    ASSERT_FALSE(object.IsNull());
    EXPECT_EQ(object->GetTypeId(), 2u);
    // The bound stays 2 in all three draws: a type at its maximum keeps its share of the total
    // weight and is refused after the draw, not left out before it.
    EXPECT_EQ(board.random.bounds, (std::vector<unsigned int>{2, 2, 2}));
}

TEST(RandomBoardObjectGenerator, MaximumIsJudgedOnTheBoardAsItStandsAtEachObject)
{
    TextBoard board("....\n");
    RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables({{1, 1, 0, 1}, {2, 1, 0, 0}}), &board.random);
    // Each step scripts draws, may put the object made on the board or take it off again, and
    // tells the type the step's object has and how many draws it took.
    SP<BoardObjectFacet> placed;
    const struct
    {
        std::vector<unsigned int> script;
        bool place;
        bool takeOff;
        unsigned int type;
        size_t draws;
    } steps[] = {
        // Made but never put on the board: the next object may be of the type again.
        {{0}, false, false, 1, 1},
        {{0}, true, false, 1, 1},
        // At its maximum on the board: drawn again.
        {{0, 1}, false, false, 2, 2},
        // Off the board again: no longer at its maximum.
        {{0}, false, true, 1, 1},
    };
    for (const auto& step : steps)
    {
        // Taken off before the draw, so that this step's object already sees the type below its
        // maximum. It relies on an earlier step having set placed.
        if (step.takeOff)
            board.Board().RemoveBoardObject(placed);
        board.random.script.assign(step.script.begin(), step.script.end());
        // Cleared so that the size checked below is the number of draws in this step alone.
        board.random.bounds.clear();
        const SP<BoardObjectFacet> object = generator.CreateRandomBoardObjectBasedOnWeight(board.Board());
        ASSERT_FALSE(object.IsNull());
        EXPECT_EQ(object->GetTypeId(), step.type);
        EXPECT_EQ(board.random.bounds.size(), step.draws);
        if (step.place)
        {
            object->SetTileCoordinates(TileCoordinates(0, 0));
            board.Board().AddBoardObject(object);
            placed = object;
        }
    }
}

// Types 1 and 2 are at their maximum of 1 and type 3 has no weight, so no redraw could ever end
// well. The generator has to notice this before it draws, hence the empty list of bounds.
TEST(RandomBoardObjectGenerator, EveryTypeAtItsMaximumGivesNothing)
{
    TextBoard board("ab..\n");
    RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables({{1, 1, 0, 1}, {2, 1, 0, 1}, {3, 0, 0, 0}}),
                                         &board.random);
    LogCapture log;
    EXPECT_TRUE(generator.CreateRandomBoardObjectBasedOnWeight(board.Board()).IsNull());
    EXPECT_TRUE(board.random.bounds.empty());
    EXPECT_TRUE(log.Contains("maximum"));
}

TEST(RandomBoardObjectGenerator, MinimumObjectsGoToDistinctFreeCells)
{
    // Nine cells less the a and the stone leave seven; the spawner cell counts as free. Type 3 has
    // weight 0, so it gets on the board through its minimum alone and there are exactly three of
    // it.
    TextBoard board("aX.\n...\n..S\n");
    RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables({{3, 0, 3, 0}, {4, 1, 0, 0}, {5, 1, 0, 0}}),
                                         &board.random);
    board.random.SetSeed(3);

    ASSERT_TRUE(generator.FillBoard(board.Board()));
    // Seven free cells, one draw per minimum object from the cells still free.
    ASSERT_GE(board.random.bounds.size(), 3u);
    EXPECT_EQ(std::vector<unsigned int>(board.random.bounds.begin(), board.random.bounds.begin() + 3),
              (std::vector<unsigned int>{7, 6, 5}));
    std::set<std::string> cells;
    for (const SP<BoardObjectFacet>& object : board.Board().GetBoardObjects())
    {
        if (object->GetTypeId() == 3)
            cells.insert(TextBoard::Cell(object));
    }
    // A set drops duplicates, so two minimum objects in one cell would leave fewer than three
    // names here.
    EXPECT_EQ(cells.size(), 3u);
    // The stone is still alone in its cell, so nothing was put on top of it.
    EXPECT_EQ(board.TypesAt(1, 0), std::vector<unsigned int>{TextBoard::STONE});
}

TEST(RandomBoardObjectGenerator, MinimumObjectsNeverLineUp)
{
    // Three a among five cells in a row line up for about one draw in three; the cells left
    // over take b, which cannot match there.
    for (unsigned int seed = 1; seed <= 40; ++seed)
    {
        // With weight 0, a comes from its minimum of 3 and from nowhere else, which is why the
        // count below is exactly 3. Five cells allow 10 placements of three a, and 3 of them are a
        // line, so forty seeds are very likely to meet one.
        TextBoard board(".....\n");
        RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables({{1, 0, 3, 0}, {2, 1, 0, 0}}),
                                             &board.random);
        board.random.SetSeed(seed);
        LogCapture log;
        ASSERT_TRUE(generator.FillBoard(board.Board())) << "seed " << seed;
        EXPECT_FALSE(board.Board().HasMatches()) << "seed " << seed << ": " << board.ToText();
        const std::string text = board.ToText();
        EXPECT_EQ(std::count(text.begin(), text.end(), 'a'), 3) << "seed " << seed << ": " << text;
    }
    // Where every cell lines them up, the fill says so instead of starting a matched board.
    TextBoard board("...\n");
    RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables({{1, 0, 3, 0}, {2, 1, 0, 0}}), &board.random);
    LogCapture log;
    EXPECT_FALSE(generator.FillBoard(board.Board()));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_FALSE(board.Board().HasMatches());
}

// Nothing to fill counts as success, not as failure: the fill returns true, takes no draw and
// leaves the layout as it was.
TEST(RandomBoardObjectGenerator, BoardWithoutFreeCellsIsFilledAtOnce)
{
    TextBoard board("ab\nX#\n");
    RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables({{1, 1, 0, 0}}), &board.random);
    EXPECT_TRUE(generator.FillBoard(board.Board()));
    EXPECT_EQ(board.ToText(), "ab\nX#\n");
    EXPECT_TRUE(board.random.bounds.empty());
}

// The three a match whatever goes into the free cells, so every object tried in the first one is
// rejected. The number of draws equals the limit for one cell, which shows that no second cell is
// tried, and the unchanged text shows that the last rejected object was taken off again.
TEST(RandomBoardObjectGenerator, LayoutThatAlreadyMatchesGivesUpOnTheFirstFreeCell)
{
    TextBoard board("aaa.\n....\n");
    RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables({{2, 1, 0, 0}, {3, 1, 0, 0}}), &board.random);
    LogCapture log;
    EXPECT_FALSE(generator.FillBoard(board.Board()));
    EXPECT_EQ(board.random.bounds.size(), static_cast<size_t>(RandomBoardObjectGenerator::MAX_ATTEMPTS_PER_CELL));
    EXPECT_EQ(board.ToText(), "aaa.\n....\n");
}

TEST(RandomBoardObjectGenerator, EveryDrawTakesTheIdsOfAnObjectWhenATypeThatMatchedIsDrawnAgain)
{
    // Only b fits the free cell; each draw of a before it takes the ids of an object.
    for (unsigned int seed = 1; seed <= 8; ++seed)
    {
        TextBoard board("aa.\n");
        RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables({{1, 3, 0, 0}, {2, 1, 0, 0}}),
                                             &board.random);
        board.random.SetSeed(seed);
        // An object made only for its id and not put on the board. It marks where the ids stand
        // before the fill.
        const unsigned int before = board.kinds.factory.CreateBoardObject(1, TileCoordinates(0, 0))->GetInstanceId();
        ASSERT_TRUE(generator.FillBoard(board.Board())) << "seed " << seed;
        const unsigned int after = board.kinds.factory.CreateBoardObject(1, TileCoordinates(0, 0))->GetInstanceId();
        EXPECT_EQ(board.ToText(), "aab\n") << "seed " << seed;
        // The 1 is the second probe object itself. If the fill draws a, a and then b, it makes
        // three objects, and the probe after it has an id 4 above the first.
        EXPECT_EQ(after - before, board.random.bounds.size() + 1) << "seed " << seed;
    }
}

TEST(RandomBoardObjectGenerator, ObjectsPutBackDuringAFillLeaveTheLimitsAsTheBoardHasThem)
{
    // a cannot go in the third cell and b only once; counting an a put back there as still on
    // the board would leave nothing for the last cell.
    for (unsigned int seed = 1; seed <= 8; ++seed)
    {
        TextBoard board("aa..\n");
        // The third cell must take b, since a would make three in a row, and b is then at its
        // maximum of 1. The last cell must take a, which is allowed as 2 of at most 3 stand on the
        // board. Had a rejected a still counted, a would be at 3 and both types would be used up.
        RandomBoardObjectGenerator generator(&board.kinds.factory, Spawnables({{1, 1, 0, 3}, {2, 1, 0, 1}}),
                                             &board.random);
        board.random.SetSeed(seed);
        LogCapture log;
        EXPECT_TRUE(generator.FillBoard(board.Board())) << "seed " << seed;
        EXPECT_EQ(board.ToText(), "aaba\n") << "seed " << seed;
    }
}

TEST(BoardGeneration, FailsWhereNoBoardCanBeMade)
{
    struct SCase
    {
        const char* name;
        const char* layout;
        std::initializer_list<SSpawnable> spawnables;
    };
    // Some cases fail by count: abab already holds the 2 allowed of each type, and aX. over .b.
    // has three free cells for a minimum of 5. Others fail by pattern: one colour has to line up
    // on a board four wide, and a board of two by two has no room for a line of three, so no swap
    // can make one.
    const SCase cases[] = {
        {"no spawnable", "....\n....\n", {}},
        {"all weights 0", "....\n....\n", {{1, 0, 0, 0}, {2, 0, 0, 0}}},
        {"all types at their maximum", "abab\n....\n", {{1, 1, 0, 2}, {2, 1, 0, 2}}},
        {"minimums beyond the free cells", "aX.\n.b.\n", {{1, 1, 0, 0}, {3, 1, 5, 0}}},
        {"only one colour", "....\n....\n", {{1, 1, 0, 0}}},
        {"a fixed match", "aaa.\n....\n", {{2, 1, 0, 0}, {3, 1, 0, 0}}},
        {"no possible swap", "a.\n.a\n", {{1, 1, 0, 0}, {2, 1, 0, 0}}},
        {"a type that cannot be made", "....\n....\n", {{99, 1, 0, 0}}},
    };
    for (const SCase& example : cases)
    {
        TextBoard board(example.layout);
        AddToLevel(board, example.spawnables);
        LogCapture log;
        EXPECT_EQ(Start(board), "failed") << example.name;
        EXPECT_GE(log.ErrorCount(), 1) << example.name;
    }
}

TEST(BoardGeneration, SeededFillsRepeatAndHoldNoMatch)
{
    struct SCase
    {
        unsigned int seed;
        const char* layout;
    };
    const SCase cases[] = {
        {1, "........\n........\n........\n........\n........\n........\n........\n........\n"},
        {42, "........\n........\n........\n........\n........\n........\n........\n........\n"},
        {7, "#SSSSSS#\n#......#\n..X..X..\n........\n..####..\n........\n........\n.A....A.\n"},
        {123456, "SSSSSSSS\n........\n........\n...##...\n...##...\n........\n........\n........\n"},
    };
    for (const SCase& example : cases)
    {
        std::string texts[2];
        // Both passes build a new board, so the seed is all they share and equal texts mean the
        // fill depends on nothing left over from an earlier one.
        for (std::string& text : texts)
        {
            TextBoard board(example.layout);
            AddToLevel(board, {FOUR_CROPS[0], FOUR_CROPS[1], FOUR_CROPS[2], FOUR_CROPS[3]});
            board.random.SetSeed(example.seed);
            ASSERT_EQ(Start(board), "created") << example.seed;
            EXPECT_FALSE(board.Board().HasMatches()) << example.seed;
            EXPECT_TRUE(board.Board().HasPossibleSwaps()) << example.seed;
            text = board.ToText();
            // A dot is an empty cell, so none may be left after a fill that reported success.
            EXPECT_EQ(text.find('.'), std::string::npos) << text;
        }
        EXPECT_EQ(texts[0], texts[1]) << example.seed;
    }
}

TEST(BoardGeneration, SeedsGiveDifferentBoards)
{
    std::set<std::string> boards;
    for (unsigned int seed = 1; seed <= 4; ++seed)
    {
        TextBoard board("......\n......\n......\n......\n");
        AddToLevel(board, {FOUR_CROPS[0], FOUR_CROPS[1], FOUR_CROPS[2], FOUR_CROPS[3]});
        board.random.SetSeed(seed);
        ASSERT_EQ(Start(board), "created");
        boards.insert(board.ToText());
    }
    EXPECT_EQ(boards.size(), 4u);
}

TEST(BoardGeneration, SpawnedObjectsKeepToTheLimits)
{
    TextBoard board("ccc.\n");
    AddToLevel(board, {{1, 1, 1, 0}, {2, 1, 0, 0}, {3, 1, 0, 3}});
    SimpleRandomBoardGenerator& generator = static_cast<SimpleRandomBoardGenerator&>(board.Generator());
    // Without Initialize the generator gives null, even though the level already has its
    // spawnables.
    EXPECT_TRUE(generator.CreateSpawnedBoardObject(board.Board()).IsNull());
    EXPECT_FALSE(generator.IsBoardInitialized());

    generator.Initialize();
    ASSERT_TRUE(generator.IsBoardInitialized());
    EXPECT_EQ(generator.CreateSpawnedBoardObject(board.Board())->GetTypeId(), 1u);
    // Meets the minimum of type 1. Without it each later call would return type 1 again, and the
    // loop below would pass without ever testing the maximum of type 3, which the three c have
    // reached.
    board.Put(1, 3, 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(generator.CreateSpawnedBoardObject(board.Board())->GetTypeId(), 3u);
}

// Type 1 is listed twice, and the later entry replaces the earlier: minimum 2 and maximum 4, with
// its two objects counted once. Type 3 has no limits, so its count stays 0 although a c is on the
// board.
TEST(MinMaxSpawnBoardObjectHelper, CountsOnlyTypesWithLimits)
{
    TextBoard board("aabc\n");
    MinMaxSpawnBoardObjectHelper limits(Spawnables({{1, 1, 3, 0}, {2, 1, 0, 1}, {3, 1, 0, 0}, {1, 1, 2, 4}}),
                                        board.Board());

    EXPECT_TRUE(limits.HasMinMaxRestrictions());
    EXPECT_EQ(limits.GetMinForId(1), 2u);
    EXPECT_EQ(limits.GetMaxForId(1), 4u);
    EXPECT_EQ(limits.GetCountForId(1), 2u);
    EXPECT_EQ(limits.GetCountForId(3), 0u);
    EXPECT_TRUE(limits.IdCountIsAtMaximum(2));
    EXPECT_FALSE(limits.IdCountIsAtMaximum(3));
    // 0 stands for no type. The two a meet the minimum of 2 that holds for them; the replaced
    // minimum of 3 would have given type 1 here.
    EXPECT_EQ(limits.GetFirstIdUnderMinLimit(), 0u);

    limits.IncreaseCountForBoardObject(3);
    EXPECT_EQ(limits.GetCountForId(3), 0u);

    limits.DecreaseCountForBoardObject(2);
    EXPECT_EQ(limits.GetCountForId(2), 0u);
    EXPECT_FALSE(limits.IdCountIsAtMaximum(2));
    // The count is unsigned, so taking 1 from 0 would wrap to a huge number and put the type far
    // above its maximum. It has to stay at 0.
    limits.DecreaseCountForBoardObject(2);
    EXPECT_EQ(limits.GetCountForId(2), 0u);
}

namespace
{
// A drop-down level: crops 1 to 3, and a collectible type that is an item target.
class DropDownBoard : public TextBoard
{
public:
    DropDownBoard(const char* layout, unsigned int limit, unsigned int moves, unsigned int targetAmount)
    {
        kinds.Add(COLLECTIBLE, "{\"instanceId\": {}, \"tileCoordinates\": {}, \"collectible\": {}, \"gravity\": {}, "
                               "\"pathBlocking\": {}}");
        // The signs have to be defined before Load, since layouts use them: o is a collectible in
        // a plain cell, t one in a spawner cell.
        Define('o', {COLLECTIBLE});
        Define('t', {COLLECTIBLE, TextBoard::SPAWNER});
        Load(layout);
        level.configuration = SP<const ISwitcherGameModeConfiguration>(new DropDownGameModeConfiguration(limit, moves));
        level.AddItemTarget(COLLECTIBLE, targetAmount);
        level.AddSpawnable(1, 10);
        level.AddSpawnable(2, 10);
        level.AddSpawnable(3, 10);
        level.AddSpawnable(COLLECTIBLE, 1);
        locator.RegisterSingleton<IItemTargetProgressModel, ItemTargetProgressModel>();
        locator.RegisterSingleton<IBoardGenerator, DropDownGameModeRandomBoardGenerator>();
        // Resolve needs the registration above, so the progress is reset last, with the item
        // target already in the level.
        locator.Resolve<IItemTargetProgressModel>()->Reset();
    }

    // The cast holds because the constructor registers this generator type for IBoardGenerator.
    DropDownGameModeRandomBoardGenerator& DropDown()
    {
        return static_cast<DropDownGameModeRandomBoardGenerator&>(Generator());
    }

    // Counts objects rather than letters in the text, as a collectible shows as o or t depending
    // on its cell.
    int CountCollectibles()
    {
        int count = 0;
        for (const SP<BoardObjectFacet>& object : Board().GetBoardObjects())
            count += object->GetTypeId() == COLLECTIBLE ? 1 : 0;
        return count;
    }
};
} // namespace

TEST(DropDownBoardGeneration, CollectiblesComeInAtSpawnerCellsUpToTheLimit)
{
    // The limit of 2 decides here, as the target of 10 and the four spawner cells would allow
    // more. The first four characters of the text are the top row, so both collectibles must be in
    // spawner cells.
    DropDownBoard board("SSSS\n....\n....\n....\n", 2, 5, 10);
    board.random.SetSeed(5);
    ASSERT_EQ(Start(board), "created");
    EXPECT_EQ(board.CountCollectibles(), 2);
    std::string text = board.ToText();
    EXPECT_EQ(std::count(text.begin(), text.begin() + 4, 't'), 2) << text;
}

// Ten collectibles are allowed and needed, but there is one spawner cell. Placement stops when it
// is taken and the board is still created, unlike the next test, where a level with no spawner at
// all fails.
TEST(DropDownBoardGeneration, FullSpawnerCellsEndThePlacement)
{
    // No countdown: collectibles would come for as long as they are needed.
    DropDownBoard board("S...\n....\n....\n....\n", 10, 0, 10);
    ASSERT_EQ(Start(board), "created");
    EXPECT_EQ(board.CountCollectibles(), 1);
}

TEST(DropDownBoardGeneration, DueCollectiblesWithoutSpawnerFail)
{
    DropDownBoard board("....\n....\n....\n....\n", 2, 5, 10);
    LogCapture log;
    EXPECT_EQ(Start(board), "failed");
    EXPECT_TRUE(log.Contains("spawner"));
}

TEST(DropDownBoardGeneration, NoCollectibleOnceTheTargetIsCovered)
{
    // The two collectibles in the layout already cover the target of 2. The limit of 5 would leave
    // room for three more, so it is the target that holds them back, both in the fill and in later
    // spawns.
    DropDownBoard board("S...\n....\n....\n.o.o\n", 5, 5, 2);
    ASSERT_EQ(Start(board), "created");
    EXPECT_EQ(board.CountCollectibles(), 2);
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(board.DropDown().CreateSpawnedBoardObject(board.Board())->GetTypeId(), COLLECTIBLE);
}

TEST(DropDownBoardGeneration, CountdownBringsACollectiblePastTheLimit)
{
    // One collectible is on the board and the limit is 1, so the limit gives no reason for
    // another. Spawned objects are not put on the board here, so that count stays the same and the
    // countdown alone, from 2 to 1 to 0, brings the new one.
    DropDownBoard board("o...\n", 1, 2, 10);
    board.DropDown().Initialize();
    EXPECT_NE(board.DropDown().CreateSpawnedBoardObject(board.Board())->GetTypeId(), COLLECTIBLE);
    board.DropDown().DecrementMovesUntilDropDownBoardObjectIsSpawned();
    EXPECT_NE(board.DropDown().CreateSpawnedBoardObject(board.Board())->GetTypeId(), COLLECTIBLE);
    board.DropDown().DecrementMovesUntilDropDownBoardObjectIsSpawned();
    EXPECT_EQ(board.DropDown().CreateSpawnedBoardObject(board.Board())->GetTypeId(), COLLECTIBLE);
    // The countdown started again.
    EXPECT_NE(board.DropDown().CreateSpawnedBoardObject(board.Board())->GetTypeId(), COLLECTIBLE);
}

TEST(DropDownGameModeCollectibleSpawnRules, CountdownStopsAtZero)
{
    CVector<unsigned int> none;
    DropDownGameModeCollectibleSpawnRules rules(1, 2, nullptr, none);
    EXPECT_EQ(rules.GetMovesUntilCollectibleIsSpawned(), 2u);
    // Three steps from 2 go to 1, 0 and 0. The value is unsigned, so a third step that was not
    // stopped would wrap round instead of going below zero.
    for (int i = 0; i < 3; ++i)
        rules.DecrementMovesUntilCollectibleIsSpawned();
    EXPECT_EQ(rules.GetMovesUntilCollectibleIsSpawned(), 0u);
    rules.ResetMovesUntilCollectibleIsSpawned();
    EXPECT_EQ(rules.GetMovesUntilCollectibleIsSpawned(), 2u);
}
