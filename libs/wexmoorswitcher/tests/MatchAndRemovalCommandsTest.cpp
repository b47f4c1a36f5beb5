/*
 * Runs the commands that follow a match on small text boards: scoring, damage to destructibles,
 * match and removal effects, collection scores and collectibles. The fixture's constructor defines
 * the object kinds and registers the models; a test then places objects, wraps them in a match or
 * an event, and executes one command. Outcomes are read from recorded events, the score model, the
 * board's text and a journal that the effect objects share. Pattern scores and effect classes sit
 * in static MatchPatternEnum objects, so they outlive the fixture that sets them.
 */
#include "coretest/LogCapture.h"
#include "genericswitcher/controller/command/AddScoreFromMatchesCommand.h"
#include "genericswitcher/controller/command/ApplyMatchEffectsCommand.h"
#include "genericswitcher/controller/command/ApplyRemoveEffectsCommand.h"
#include "genericswitcher/controller/command/AwardCollectionScoreCommand.h"
#include "genericswitcher/controller/command/CheckCollectibleBoardObjectsCommand.h"
#include "genericswitcher/controller/command/RemoveDestructiblesCommand.h"
#include "genericswitcher/effect/IMatchEffect.h"
#include "genericswitcher/effect/IRemovableEffect.h"
#include "genericswitcher/event/AwardedCollectionScoreEvent.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/DestructiblesLostHealthEvent.h"
#include "genericswitcher/event/MatchScoreAddedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/model/ItemTargetProgressModel.h"
#include "genericswitcher/model/MatchPatternEnum.h"
#include "genericswitcher/model/MatchPatternsModel.h"
#include "genericswitcher/model/ScoreModel.h"
#include "genericswitcher/model/facet/CollectionScoreFacet.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "genericswitcher/model/facet/RemovableFacet.h"
#include "wexmoorcommon/utils/TypeMapping.h"
#include "wexmoorswitchertest/LevelTestContext.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
typedef WexmoorCommon::TypeMapping<IMatchEffect, unsigned long> MatchEffects;
typedef WexmoorCommon::TypeMapping<IRemovableEffect, unsigned long> RemoveEffects;

// Types that the fixture adds to board.kinds itself. Type 1, used beside them as an ordinary
// piece, is not added here and has to be known to TextBoard already.
enum ETestType : unsigned int
{
    OUTLINE_OBSTACLE = 601,
    WEAK_OUTLINE_OBSTACLE = 602,
    GROUND = 603,
    MARKED_CROP = 604,
    REMOVABLE = 605,
    SCORED = 606,
    SCORED_IF_TARGET = 607,
    COLLECTIBLE = 608,
    COLLECTION_POINT = 609,
};

// Writes each application into a shared journal.
class JournalMatchEffect : public IMatchEffect
{
public:
    // The journal is held by reference and must outlive the effect. The name tells pattern effects
    // from piece effects in the entries, as in "pattern 3" and "piece 3", where 3 is the number of
    // pieces in the match.
    explicit JournalMatchEffect(std::vector<std::string>& journal, const char* name) : journal(journal), name(name) {}
    void Apply(const Match& match) override
    {
        journal.push_back(name + " " + std::to_string(match.GetNumberOfMatchables()));
    }

private:
    std::vector<std::string>& journal;
    std::string name;
};

// Writes the instance id of the removed object, so that an entry shows which object the effect was
// run for.
class JournalRemoveEffect : public IRemovableEffect
{
public:
    explicit JournalRemoveEffect(std::vector<std::string>& journal) : journal(journal) {}
    void Apply(const RemovableFacet& removable) override
    {
        journal.push_back("remove " + std::to_string(removable.GetInstanceId()));
    }

private:
    std::vector<std::string>& journal;
};

// A text board with the models the match and removal commands use.
class MatchCommandsTest : public ::testing::Test
{
protected:
    MatchCommandsTest()
    {
        // Two points of health let this obstacle survive one hit, while the weak one below dies of
        // it. Both are hit from their outline, that is by a match in a neighbouring cell.
        board.kinds.Add(
            OUTLINE_OBSTACLE,
            R"({"instanceId": {}, "tileCoordinates": {}, "pathBlocking": {}, "destructible": {"health": 2, "fromOutline": true}})");
        board.kinds.Add(
            WEAK_OUTLINE_OBSTACLE,
            R"({"instanceId": {}, "tileCoordinates": {}, "pathBlocking": {}, "destructible": {"health": 1, "fromOutline": true}})");
        // Ground is hit by a match in its own cell. With 3 points it survives the single hit a
        // test gives it.
        board.kinds.Add(
            GROUND,
            R"({"instanceId": {}, "tileCoordinates": {}, "destructible": {"health": 3, "fromOwnCoordinates": true}})");
        // "Journal" is listed twice to show that a repeated name runs once per match, and
        // "Unmapped" stands between the two to show that an unknown name does not stop the ones
        // after it.
        board.kinds.Add(
            MARKED_CROP,
            R"({"instanceId": {}, "tileCoordinates": {}, "matchable": {"color": 1, "matchEffectClassNames": ["Journal", "Unmapped", "Journal"]},
                                         "swappable": {}, "gravity": {}})");
        // The same list as for the marked crop, but removal effects are not merged: here "Journal"
        // runs twice.
        board.kinds.Add(
            REMOVABLE,
            R"({"instanceId": {}, "tileCoordinates": {}, "removable": {"removeEffectClassNames": ["Journal", "Unmapped", "Journal"]}})");
        board.kinds.Add(SCORED,
                        R"({"instanceId": {}, "tileCoordinates": {}, "collectionScore": {"scorePerItem": 50}})");
        board.kinds.Add(
            SCORED_IF_TARGET,
            R"({"instanceId": {}, "tileCoordinates": {}, "collectionScore": {"scorePerItem": 40, "onlyAwardScoreIfItemTarget": true}})");
        board.kinds.Add(COLLECTIBLE, R"({"instanceId": {}, "tileCoordinates": {}, "collectible": {}, "gravity": {}})");
        board.kinds.Add(COLLECTION_POINT,
                        R"({"instanceId": {}, "tileCoordinates": {}, "collectionPoint": {}, "tileShare": {}})");
        // One letter stands for everything in a cell. 'q' is a collectible lying on a collection
        // point, so once the collectible is gone the cell reads as 'Q'.
        board.Define('O', {OUTLINE_OBSTACLE});
        board.Define('W', {WEAK_OUTLINE_OBSTACLE});
        board.Define('g', {1, GROUND});
        board.Define('n', {1, GROUND, TextBoard::NO_REMOVAL});
        board.Define('m', {MARKED_CROP});
        board.Define('k', {COLLECTIBLE});
        board.Define('q', {COLLECTIBLE, COLLECTION_POINT});
        board.Define('Q', {COLLECTION_POINT});

        // The unmanaged registrations hand the locator the address of a fixture member, so the
        // commands use the very objects that the tests set up.
        board.locator.RegisterUnmanagedSingleton<IScoreBalancing, TestScoreBalancing>(&balancing);
        board.locator.RegisterSingleton<ScoreModel, ScoreModel>();
        board.locator.RegisterSingleton<MatchPatternsModel, MatchPatternsModel>();
        board.locator.RegisterSingleton<IItemTargetProgressModel, ItemTargetProgressModel>();
        board.locator.RegisterUnmanagedSingleton<MatchEffects, MatchEffects>(&matchEffects);
        board.locator.RegisterUnmanagedSingleton<RemoveEffects, RemoveEffects>(&removeEffects);
        // Effects are looked up by the FNV hash of the class name given in the kind's JSON. No
        // mapping is added for "Unmapped", which is what makes the commands log an error for it.
        matchEffects.AddTypeMapping(CStringId::CalculateFNV("Journal"),
                                    [this]() { return SP<IMatchEffect>(new JournalMatchEffect(journal, "piece")); });
        removeEffects.AddTypeMapping(CStringId::CalculateFNV("Journal"),
                                     [this]() { return SP<IRemovableEffect>(new JournalRemoveEffect(journal)); });
        MatchPatternEnum::THREE_IN_A_ROW->SetScore(60);
        MatchPatternEnum::T_OR_L_MATCH->SetScore(200);
    }

    ~MatchCommandsTest() override
    {
        // An effect factory installed by a test captures that test's fixture. Left in the static
        // pattern, it would write to a destroyed journal when a later test ran the pattern's
        // effects.
        MatchPatternEnum::THREE_IN_A_ROW->SetEffectClasses(CVector<MatchPatternEnum::EffectFactory>());
    }

    // A match of the pieces standing in the cells, given as (column, row) pairs.
    SP<Match> MatchOf(const std::vector<std::pair<unsigned int, unsigned int>>& cells)
    {
        CVector<SP<MatchableFacet>> matchables;
        for (const auto& cell : cells)
            matchables.PushBack(board.MatchableAt(cell.first, cell.second));
        // No trigger is passed, so the match falls back to its first piece; the order of the cells
        // therefore decides the trigger.
        return SP<Match>(new Match(matchables, SP<MatchableFacet>()));
    }

    template <typename TCommand>
    void RunOnMatched(const CVector<SP<Match>>& matches)
    {
        // The event lives in this function and stays alive until Execute has returned, so a
        // command may read the matches from it throughout.
        const MatchedEvent event(MatchedEvent::MATCHED, matches);
        TCommand command(board.locator, event);
        command.Execute();
    }

    // Resolves the registered singleton, the same model that the commands add to.
    ScoreModel& Score() { return *board.locator.Resolve<ScoreModel>(); }

    TextBoard board;
    TestScoreBalancing balancing;
    MatchEffects matchEffects;
    RemoveEffects removeEffects;
    std::vector<std::string> journal;
};
} // namespace

TEST_F(MatchCommandsTest, EachMatchOfAMoveScoresWithAMultiplierRaisedByTheMatchBefore)
{
    board.Load("aaa\n"
               "bbb\n"
               "ccc\n");
    // Makes the board from the loaded text before any match is built or command is run on it.
    board.Board();
    std::vector<unsigned int> added;
    board.Record<MatchScoreAddedEvent, unsigned int>(MatchScoreAddedEvent::MATCH_SCORE_ADDED, added,
                                                     [](const MatchScoreAddedEvent& e) { return e.score; });
    CVector<SP<Match>> matches;
    for (unsigned int row = 0; row < 3; ++row)
        matches.PushBack(MatchOf({{0, row}, {1, row}, {2, row}}));
    RunOnMatched<AddScoreFromMatchesCommand>(matches);
    // The multiplier starts at 1.0 and grows by 0.1 after each match: 60 x 1.0 = 60, 60 x 1.1 = 66
    // and 60 x 1.2 = 72, together 198. The last match raises it too, which leaves 1.3 for whatever
    // is scored next.
    EXPECT_EQ(added, (std::vector<unsigned int>{60, 66, 72}));
    EXPECT_EQ(Score().GetScore(), 198u);
    EXPECT_FLOAT_EQ(Score().GetCurrentScoreMultiplier(), 1.3f);
}

TEST(AddScoreFromMatchesCommand, ScaledScoresStayWithinTheUnsignedRange)
{
    // Converting a float outside the range of unsigned int is undefined in C++, so results have to
    // be limited before the conversion. Negative products and NaN become 0. Infinity and
    // 4000000000 x 10, which is beyond 4294967295, become the largest unsigned value.
    const struct
    {
        unsigned int base;
        float multiplier;
        unsigned int expected;
    } cases[] = {
        {60, 1.0f, 60},
        {60, 1.1f, 66},
        {60, 0.0f, 0},
        {60, -2.0f, 0},
        {60, std::numeric_limits<float>::quiet_NaN(), 0},
        {60, std::numeric_limits<float>::infinity(), 0xffffffffu},
        {4000000000u, 10.0f, 0xffffffffu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddScoreFromMatchesCommand::ScaleScore(c.base, c.multiplier), c.expected)
            << c.base << " x " << c.multiplier;
}

TEST_F(MatchCommandsTest, AnObstacleTouchedByTwoPiecesOfAMatchLosesOnePoint)
{
    board.Load("aaa\n"
               "Oa.\n"
               ".a.\n");
    board.Board();
    std::vector<int> lost;
    board.Record<DestructiblesLostHealthEvent, int>(DestructiblesLostHealthEvent::LOST_HEALTH, lost,
                                                    [](const DestructiblesLostHealthEvent& e)
                                                    { return e.destructibles.GetSize(); });
    CVector<SP<Match>> matches;
    // The obstacle at column 0, row 1 touches two of these pieces: the one above it at (0, 0) and
    // the one to its right at (1, 1). It must still be listed once and lose one point.
    matches.PushBack(MatchOf({{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2}}));
    RunOnMatched<RemoveDestructiblesCommand>(matches);
    EXPECT_EQ(lost, (std::vector<int>{1}));
    const SP<DestructibleFacet> obstacle = board.FirstAt<DestructibleFacet>(0, 1);
    ASSERT_FALSE(obstacle.IsNull());
    EXPECT_FALSE(obstacle->IsDead());
    // Health went from 2 to 1 through the match, so exactly one more point kills the obstacle. Had
    // both touching pieces counted, it would have been dead before this call.
    obstacle->DecreaseCurrentHealth();
    EXPECT_TRUE(obstacle->IsDead());
}

TEST_F(MatchCommandsTest, GroundUnderAMatchedPieceLosesHealthEvenWhereNothingMayBeRemoved)
{
    board.Load("gna\n");
    board.Board();
    std::vector<int> lost;
    board.Record<DestructiblesLostHealthEvent, int>(DestructiblesLostHealthEvent::LOST_HEALTH, lost,
                                                    [](const DestructiblesLostHealthEvent& e)
                                                    { return e.destructibles.GetSize(); });
    CVector<SP<Match>> matches;
    matches.PushBack(MatchOf({{0, 0}, {1, 0}, {2, 0}}));
    RunOnMatched<RemoveDestructiblesCommand>(matches);
    // One event lists both pieces of ground, under 'g' and under 'n'. The NO_REMOVAL object in the
    // middle cell does not shield the ground there. The 'a' cell has no ground and adds nothing.
    EXPECT_EQ(lost, (std::vector<int>{2}));
}

TEST_F(MatchCommandsTest, AnObstacleWithoutHealthLeavesTheBoardAsCollectedAndRemoved)
{
    board.Load("aaaW\n");
    board.Board();
    std::vector<CStringId> order;
    // All three types go into one list, which makes their order relative to each other visible;
    // separate recordings would lose it.
    board.RecordTypes({DestructiblesLostHealthEvent::LOST_HEALTH, BoardObjectsCollectedEvent::COLLECTED,
                       BoardObjectsRemovedEvent::REMOVED},
                      order);
    CVector<SP<Match>> matches;
    matches.PushBack(MatchOf({{0, 0}, {1, 0}, {2, 0}}));
    RunOnMatched<RemoveDestructiblesCommand>(matches);
    EXPECT_EQ(order,
              (std::vector<CStringId>{DestructiblesLostHealthEvent::LOST_HEALTH, BoardObjectsCollectedEvent::COLLECTED,
                                      BoardObjectsRemovedEvent::REMOVED}));
    EXPECT_EQ(board.Board().GetDestructibles().GetSize(), 0);
    // Only the obstacle is gone. The three matched pieces still stand, since this command takes
    // away destructibles and leaves matched pieces alone.
    EXPECT_EQ(board.ToText(), "aaa.\n");
}

TEST_F(MatchCommandsTest, PatternEffectsRunFirstThenEachPieceEffectOncePerMatch)
{
    board.Load("mmm\n"
               "mmm\n");
    board.Board();
    CVector<MatchPatternEnum::EffectFactory> patternEffects;
    patternEffects.PushBack([this](Robotlegs::ServiceLocator&)
                            { return SP<IMatchEffect>(new JournalMatchEffect(journal, "pattern")); });
    // A factory may return a null effect, and the command has to pass over it without an error.
    patternEffects.PushBack([](Robotlegs::ServiceLocator&) { return SP<IMatchEffect>(); });
    MatchPatternEnum::THREE_IN_A_ROW->SetEffectClasses(patternEffects);
    CVector<SP<Match>> matches;
    matches.PushBack(MatchOf({{0, 0}, {1, 0}, {2, 0}}));
    matches.PushBack(MatchOf({{0, 1}, {1, 1}, {2, 1}}));
    LogCapture log(CLog::LEVEL_ERROR);
    RunOnMatched<ApplyMatchEffectsCommand>(matches);
    // Pattern effects of both matches come before the first piece effect. Each match has three
    // pieces naming "Journal" twice, six mentions in all, yet it adds a single "piece 3".
    EXPECT_EQ(journal, (std::vector<std::string>{"pattern 3", "pattern 3", "piece 3", "piece 3"}));
    // The unmapped name once per match; a pattern effect the level lacks was reported when
    // the patterns were loaded and is skipped quietly here.
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.Contains("\"Unmapped\""));
}

TEST_F(MatchCommandsTest, RemoveEffectsRunForEveryNameInOrderAndSkipUnmappedOnes)
{
    const SP<BoardObjectFacet> removable = board.Put(REMOVABLE, 0, 0);
    const SP<BoardObjectFacet> plain = board.Put(1, 1, 0);
    CVector<SP<BoardObjectFacet>> removed;
    // The plain piece goes first, so the test also shows that an object without removal effects
    // does not end the loop.
    removed.PushBack(plain);
    removed.PushBack(removable);
    const BoardObjectsRemovedEvent event(BoardObjectsRemovedEvent::REMOVED, removed);
    LogCapture log(CLog::LEVEL_ERROR);
    ApplyRemoveEffectsCommand command(board.locator, event);
    command.Execute();
    const std::string expected = "remove " + std::to_string(removable->GetInstanceId());
    // Both mentions of "Journal" run, one on each side of the unmapped name, which is logged once.
    EXPECT_EQ(journal, (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(MatchCommandsTest, CollectionScoreIsGivenWhileTheItemTargetIsOpenOrAlways)
{
    // The target asks for 2, so it is open at a progress of 0 or 1 and met at 2. The conditional
    // kind then gives 0 instead of 40, while SCORED pays its 50 regardless.
    board.level.AddItemTarget(SCORED_IF_TARGET, 2);
    const struct
    {
        unsigned int type;
        int targetProgress;
        unsigned int expected;
    } cases[] = {
        {SCORED, 0, 50},
        {SCORED_IF_TARGET, 0, 40},
        {SCORED_IF_TARGET, 1, 40},
        {SCORED_IF_TARGET, 2, 0},
    };
    IItemTargetProgressModel* progress = board.locator.Resolve<IItemTargetProgressModel>();
    for (const auto& c : cases)
    {
        // The cases share one fixture, so progress and score are cleared first; otherwise each
        // case would add to the one before.
        progress->Reset();
        progress->IncreaseItemTargetProgress(SCORED_IF_TARGET, c.targetProgress);
        Score().Reset();
        std::vector<unsigned int> awarded;
        CVector<SP<BoardObjectFacet>> collected;
        collected.PushBack(board.Put(c.type, 0, 0));
        const BoardObjectsCollectedEvent event(BoardObjectsCollectedEvent::COLLECTED, collected);
        // The listener refers to a vector that lives for one round of the loop, so it is removed
        // by its id before the round ends. Left in place, it would write to a dead vector in the
        // next case.
        const unsigned long id = board.dispatcher.AddEventListener(
            AwardedCollectionScoreEvent::COLLECTION,
            [&awarded](const Flash::Event& e)
            {
                for (unsigned int score : static_cast<const AwardedCollectionScoreEvent&>(e).scores)
                    awarded.push_back(score);
            });
        AwardCollectionScoreCommand command(board.locator, event);
        command.Execute();
        board.dispatcher.RemoveEventListener(AwardedCollectionScoreEvent::COLLECTION, id);
        EXPECT_EQ(Score().GetScore(), c.expected) << c.type << " at " << c.targetProgress;
        // An award of zero is left out of the event's list rather than sent as a 0.
        EXPECT_EQ(awarded, c.expected > 0 ? std::vector<unsigned int>{c.expected} : std::vector<unsigned int>())
            << c.type;
    }
}

TEST_F(MatchCommandsTest, ScoredOnlyIfTargetGivesNothingInALevelWithoutThatTarget)
{
    int announcements = 0;
    board.dispatcher.AddEventListener(AwardedCollectionScoreEvent::COLLECTION,
                                      [&announcements](const Flash::Event&) { ++announcements; });
    CVector<SP<BoardObjectFacet>> collected;
    collected.PushBack(board.Put(SCORED_IF_TARGET, 0, 0));
    collected.PushBack(board.Put(1, 1, 0));
    const BoardObjectsCollectedEvent event(BoardObjectsCollectedEvent::COLLECTED, collected);
    AwardCollectionScoreCommand command(board.locator, event);
    command.Execute();
    EXPECT_EQ(Score().GetScore(), 0u);
    // The event goes out once for the whole collection, not once per object, and also when nothing
    // was awarded.
    EXPECT_EQ(announcements, 1);
}

TEST_F(MatchCommandsTest, ACollectibleOnACollectionPointIsCollectedBeforeTheDrop)
{
    board.Load("kqQ\n"
               "aba\n");
    board.Board();
    std::vector<std::string> collected;
    std::vector<std::string> removed;
    board.Record<BoardObjectsCollectedEvent, std::string>(BoardObjectsCollectedEvent::COLLECTED, collected,
                                                          [](const BoardObjectsCollectedEvent& e)
                                                          { return TextBoard::Cells(e.GetBoardObjects()); });
    board.Record<BoardObjectsRemovedEvent, std::string>(BoardObjectsRemovedEvent::REMOVED, removed,
                                                        [](const BoardObjectsRemovedEvent& e)
                                                        { return TextBoard::Cells(e.GetBoardObjects()); });
    CheckCollectibleBoardObjectsCommand command(board.locator);
    command.Execute();
    // Only column 1 holds both a collectible and a point. The collectible in column 0 has no point
    // beneath it and the point in column 2 has nothing on it, so both stay as they are.
    EXPECT_EQ(collected, (std::vector<std::string>{"1,0"}));
    EXPECT_EQ(removed, (std::vector<std::string>{"1,0"}));
    EXPECT_EQ(board.ToText(), "kQQ\n"
                              "aba\n");

    // Nothing left to collect is still announced, with empty lists.
    CheckCollectibleBoardObjectsCommand again(board.locator);
    again.Execute();
    EXPECT_EQ(collected, (std::vector<std::string>{"1,0", ""}));
}

TEST_F(MatchCommandsTest, CollectiblesAreCollectedColumnByColumnFromTheTop)
{
    // Two collectibles share a cell with one point. A run takes only one of them, so '2' turns
    // into 'q' and the cell appears once in the list.
    board.Define('2', {COLLECTIBLE, COLLECTIBLE, COLLECTION_POINT});
    board.Load("Qq.2\n"
               "qkqQ\n"
               "k.q.\n");
    board.Board();
    // Points off the board collect nothing, and neither does a point alone in its cell.
    board.Put(COLLECTIBLE, 4, 0);
    // The loaded board has columns 0 to 3, so column 4 lies just past its edge.
    board.Put(COLLECTION_POINT, 4, 0);
    std::vector<std::string> collected;
    board.Record<BoardObjectsCollectedEvent, std::string>(BoardObjectsCollectedEvent::COLLECTED, collected,
                                                          [](const BoardObjectsCollectedEvent& e)
                                                          { return TextBoard::Cells(e.GetBoardObjects()); });
    CheckCollectibleBoardObjectsCommand command(board.locator);
    command.Execute();
    // Columns run from left to right and rows from top to bottom within a column. That is why (0,
    // 1) comes before (1, 0), and (2, 1) before (2, 2).
    EXPECT_EQ(collected, (std::vector<std::string>{"0,1 1,0 2,1 2,2 3,0"}));
    EXPECT_EQ(board.ToText(), "QQ.q\n"
                              "QkQQ\n"
                              "k.Q.\n");
}
