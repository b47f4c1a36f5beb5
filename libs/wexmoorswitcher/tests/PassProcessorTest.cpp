#include "genericswitcher/controller/PassProcessor.h"

#include "coretest/LogCapture.h"
#include "genericswitcher/controller/KeptPassProcessor.h"
#include "genericswitcher/entity/Entity.h"
#include "genericswitcher/event/BoardObjectsCreatedEvent.h"
#include "genericswitcher/event/GravitationalObjectsDroppedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PassPhaseEvent.h"
#include "genericswitcher/event/PassProcessorEvent.h"
#include "genericswitcher/model/IPassTerminator.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// Spawns the queued types in order; once the queue is empty, crop 'a', or with a seed crops
// 'a' and 'b' drawn from it alike.
class QueueGenerator : public IBoardGenerator
{
public:
    explicit QueueGenerator(TextBoard& board) : board(board) {}

    void Initialize() override {}
    bool Generate(IBoardModel&) override { return true; }
    SP<BoardObjectFacet> CreateSpawnedBoardObject(IBoardModel&) override
    {
        unsigned int type = 1;
        if (!types.empty())
        {
            type = types.front();
            types.pop_front();
        }
        else if (seed != 0)
        {
            seed = seed * 1103515245u + 12345u;
            type = 1 + ((seed >> 16) & 1u);
        }
        return board.kinds.MakeAt(type, 0, 0);
    }
    bool IsBoardInitialized() const override { return true; }

    std::deque<unsigned int> types;
    unsigned int seed = 0;

private:
    TextBoard& board;
};

// The game's rule unless answers are queued: the passes end when the board has no match.
class ScriptedTerminator : public IPassTerminator
{
public:
    explicit ScriptedTerminator(TextBoard& board) : board(board) {}

    bool ShouldTerminatePass() override
    {
        if (answers.empty())
            return !board.Board().HasMatches();
        const bool answer = answers.front();
        if (answers.size() > 1 || !keepLast)
            answers.pop_front();
        return answer;
    }

    std::deque<bool> answers;
    // The last queued answer is given for ever.
    bool keepLast = false;

private:
    TextBoard& board;
};

enum EColour : unsigned int
{
    A = 1,
    B,
    C,
    D,
    E,
    F,
};

class PassProcessorTest : public ::testing::Test
{
protected:
    PassProcessorTest() : generator(board), terminator(board)
    {
        board.locator.RegisterUnmanagedSingleton<IBoardGenerator, QueueGenerator>(&generator);
        board.locator.RegisterUnmanagedSingleton<IPassTerminator, ScriptedTerminator>(&terminator);
    }

    // The board is made here, so that the processor made afterwards finds it.
    void Load(const char* text)
    {
        board.Load(text);
        board.Board();
    }

    // Each update's announcements, by name.
    void Watch(PassProcessor& processor)
    {
        Name(board.dispatcher, PassPhaseEvent::PASS_START, "PASS_START");
        Name(board.dispatcher, PassPhaseEvent::PRE_MATCH, "PRE_MATCH");
        Name(board.dispatcher, MatchedEvent::MATCHED, "MATCHED");
        Name(board.dispatcher, PassPhaseEvent::POST_MATCH, "POST_MATCH");
        Name(board.dispatcher, PassPhaseEvent::PRE_DROP, "PRE_DROP");
        Name(board.dispatcher, GravitationalObjectsDroppedEvent::DROPPED, "DROPPED");
        Name(board.dispatcher, BoardObjectsCreatedEvent::CREATED_OUT_OF_POSITION, "CREATED");
        Name(processor, PassProcessorEvent::COMPLETE, "COMPLETE");
    }

    void Name(Flash::IEventDispatcher& dispatcher, const CStringId& type, const char* name)
    {
        dispatcher.AddEventListener(type,
                                    [this, name](const Flash::Event&)
                                    {
                                        if (updates.empty())
                                            updates.emplace_back();
                                        updates.back().push_back(name);
                                        if (std::string(name) == "PASS_START")
                                            ++passes;
                                        if (std::string(name) == "COMPLETE")
                                            ++completions;
                                    });
    }

    void Update(PassProcessor& processor)
    {
        updates.emplace_back();
        processor.Update();
    }

    // Updates until the processor completes, at most limit times; the number of updates.
    int RunToCompletion(PassProcessor& processor, int limit)
    {
        int count = 0;
        while (completions == 0 && count < limit)
        {
            Update(processor);
            ++count;
        }
        return count;
    }

    TextBoard board;
    QueueGenerator generator;
    ScriptedTerminator terminator;
    std::vector<std::vector<std::string>> updates;
    int passes = 0;
    int completions = 0;
};

typedef std::vector<std::vector<std::string>> Updates;
} // namespace

TEST_F(PassProcessorTest, OnePassWithOneDropAndFillCycleTakesEightUpdates)
{
    Load("SSS\n"
         "bcb\n"
         "aaa\n");
    // Rows 0 and 1 of each column, in pairs; no arrangement of the pairs makes a match.
    generator.types = {D, E, E, D, D, E};
    PassProcessor processor(board.locator);
    Watch(processor);

    processor.Start();
    for (int update = 0; update < 9; ++update)
        Update(processor);

    const Updates expected = {
        {"PASS_START"},
        {"PRE_MATCH", "MATCHED", "POST_MATCH"},
        {"PRE_DROP", "DROPPED"},
        {"CREATED", "CREATED", "CREATED"},
        {},
        // The repeated drop is announced too, although nothing falls.
        {"PRE_DROP"},
        {},
        {"COMPLETE"},
        {},
    };
    EXPECT_EQ(updates, expected);
}

TEST_F(PassProcessorTest, TerminatorRefusingStartsAnotherPassOnTheNextUpdate)
{
    Load("SSS\n"
         "bcb\n"
         "aaa\n");
    generator.types = {D, E, E, D, D, E};
    terminator.answers = {false, true};
    PassProcessor processor(board.locator);
    Watch(processor);

    processor.Start();
    EXPECT_EQ(RunToCompletion(processor, 100), 13);

    ASSERT_EQ(updates.size(), 13u);
    EXPECT_EQ(updates[7], std::vector<std::string>{});
    EXPECT_EQ(updates[8], std::vector<std::string>{"PASS_START"});
    EXPECT_EQ(passes, 2);
}

TEST_F(PassProcessorTest, CascadeRunsAPassForEveryRefillThatMatchesAndEndsQuiet)
{
    Load("SSS\n"
         "bcb\n"
         "aaa\n");
    // First refill: row 1 matches. Second: row 0 matches. Third: nothing matches.
    generator.types = {E, D, F, D, E, D, A, A, A, B, C, B};
    PassProcessor processor(board.locator);
    Watch(processor);

    processor.Start();
    RunToCompletion(processor, 1000);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(generator.types.empty());
    EXPECT_FALSE(board.Board().HasMatches());
    EXPECT_EQ(board.Board().GetMatchables().GetSize(), 9);
}

TEST_F(PassProcessorTest, UpdateDoesNothingBeforeStartAndAfterCompletion)
{
    Load("ab\n"
         "ba\n");
    PassProcessor processor(board.locator);
    Watch(processor);

    Update(processor);
    Update(processor);
    EXPECT_EQ(updates, (Updates{{}, {}}));

    processor.Start();
    RunToCompletion(processor, 100);
    const size_t afterCompletion = updates.size();
    Update(processor);
    Update(processor);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates.size(), afterCompletion + 2);
    EXPECT_EQ(updates.back(), std::vector<std::string>{});
}

TEST_F(PassProcessorTest, RestartAfterCompletionRunsAnotherMove)
{
    Load("ab\n"
         "ba\n");
    PassProcessor processor(board.locator);
    Watch(processor);

    processor.Start();
    RunToCompletion(processor, 100);
    completions = 0;
    processor.Start();
    RunToCompletion(processor, 100);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(passes, 2);
}

TEST_F(PassProcessorTest, PassesThatNeverSettleEndTheMoveAfterTheBound)
{
    Load("ab\n"
         "ba\n");
    terminator.answers = {false};
    terminator.keepLast = true;
    PassProcessor processor(board.locator);
    Watch(processor);
    LogCapture log;

    processor.Start();
    RunToCompletion(processor, 100000);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(passes, PassProcessor::MAX_PASSES);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(PassProcessorTest, RandomRefillsOfTwoKindsCascadeAWhileThenSettle)
{
    // Refilled from two kinds, nearly every refill completes a run: the cascade goes on past the
    // passes with random refills and settles soon after.
    Load("SSSSSSSS\n"
         "aabbaabb\n"
         "bbaabbaa\n"
         "aabbaabb\n"
         "bbaabbaa\n"
         "aabbaabb\n"
         "bbaabbaa\n"
         "aaabaabb\n");
    // Drawn as they come, these refills would keep the passes going past the bound.
    generator.seed = 9;
    PassProcessor processor(board.locator);
    Watch(processor);
    LogCapture log;

    processor.Start();
    RunToCompletion(processor, 100000);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_GT(passes, PassProcessor::PASSES_WITH_RANDOM_REFILLS);
    EXPECT_FALSE(board.Board().HasMatches());
}

TEST_F(PassProcessorTest, TwoMatchablesInOneCellDoNotKeepTheDropsGoing)
{
    Load("ab\n"
         "ba\n");
    // A level may list two pieces for one cell; the snapshot keeps only one of them.
    board.Put(A, 0, 0);
    PassProcessor processor(board.locator);
    Watch(processor);

    processor.Start();

    EXPECT_EQ(RunToCompletion(processor, 1000), 5);
    EXPECT_EQ(passes, 1);
}

TEST_F(PassProcessorTest, PassStartsFromTheBoardAsItIsAfterAChangeBetweenPasses)
{
    Load("ab\n"
         "ba\n");
    terminator.answers = {false, true};
    PassProcessor processor(board.locator);
    Watch(processor);
    // Swapped when the second pass starts: a pass that compared its refill with the board of
    // the first would find the swapped pieces moved and drop once more.
    board.dispatcher.AddEventListener(PassPhaseEvent::PASS_START,
                                      [this](const Flash::Event&)
                                      {
                                          if (passes == 2)
                                              board.Board().SwapSwappables(board.SwappableAt(0, 0),
                                                                           board.SwappableAt(1, 0));
                                      });

    processor.Start();
    RunToCompletion(processor, 100);

    int drops = 0;
    for (const std::vector<std::string>& update : updates)
        drops += static_cast<int>(std::count(update.begin(), update.end(), std::string("PRE_DROP")));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(drops, 2);
    EXPECT_EQ(board.ToText(), "ba\nba\n");
}

TEST(KeptPassProcessor, HandsOutItsProcessorOnlyWhileNobodyHoldsIt)
{
    TextBoard board("ab\nba\n");
    board.Board();
    KeptPassProcessor kept(board.locator);
    SP<PassProcessor> first = kept.Take();
    const PassProcessor* keptOne = first.Get();
    SP<PassProcessor> second = kept.Take();
    const PassProcessor* spareOne = second.Get();
    EXPECT_NE(spareOne, keptOne);
    // With both held, a third is made for the taker alone.
    SP<PassProcessor> third = kept.Take();
    EXPECT_NE(third.Get(), keptOne);
    EXPECT_NE(third.Get(), spareOne);
    third = SP<PassProcessor>();
    second = SP<PassProcessor>();
    EXPECT_EQ(kept.Take().Get(), spareOne);
    first = SP<PassProcessor>();
    EXPECT_EQ(kept.Take().Get(), keptOne);
}

TEST(KeptPassProcessor, IsPreparedAheadOnlyForALevelThatCanRunPasses)
{
    // A processor made without a terminator complains, so one made ahead would complain during
    // set-up; the move that takes it complains as before.
    struct SCase
    {
        bool withTerminator;
        bool complainsWhenTaken;
    };
    const SCase cases[] = {{true, false}, {false, true}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.withTerminator ? "with a terminator" : "without one");
        TextBoard board("ab\nba\n");
        board.Board();
        ScriptedTerminator terminator(board);
        if (c.withTerminator)
            board.locator.RegisterUnmanagedSingleton<IPassTerminator, ScriptedTerminator>(&terminator);
        LogCapture log;
        KeptPassProcessor kept(board.locator);
        kept.Prepare();
        EXPECT_TRUE(log.Messages().empty());
        const PassProcessor* first = kept.Take().Get();
        EXPECT_NE(first, nullptr);
        EXPECT_EQ(log.Messages().empty(), !c.complainsWhenTaken);
        // Once made, the processor stays the one handed out; preparing again changes nothing.
        kept.Prepare();
        EXPECT_EQ(kept.Take().Get(), first);
    }
}
