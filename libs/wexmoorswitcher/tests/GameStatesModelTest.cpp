/*
 * Checks how a list of saved game states is read back into the models of one level. The helper
 * class builds the models in a service locator and hands them to the states model, which passes
 * them their parts of a state. The main test plays some steps, turns the models into JSON text,
 * loads those texts as a list and compares the results. Loading takes the last state off the list
 * and announces whether others remain. The random seed is restored apart from the rest, by a
 * second call that has to follow the load.
 */
#include "genericswitcher/model/GameStatesModel.h"

#include "coretest/LogCapture.h"
#include "genericswitcher/event/GameStatesModelEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ItemTargetProgressModel.h"
#include "genericswitcher/model/MatchPatternsModel.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/ScoreModel.h"
#include "genericswitcher/model/SwitcherStartupParameters.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "wexmoorswitchertest/LevelTestContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// Play takes one move, so 15 turns leave 14 after a single step. The target of type 1 needs 8,
// which steps 1, 2 and 3 together do not reach, since they add up to 6.
const char* const LEVEL = R"({"numberOfTurns": 15, "spawnableItems": [1, 2, 3],
    "itemTargets": [{"type": 1, "amount": 8}, {"type": 2, "amount": 6}], "boardState": [], "gameMode": "classic"})";

// A model without game state that notices being asked to read one.
class StatelessModel : public IModel
{
public:
    // Answering false is what must keep FromJsonObject from being called; reads counts such calls,
    // and a test expects 0.
    bool HasGameState() const override { return false; }
    void FromJsonObject(const Json::CJsonNode&) override { ++reads; }
    void ToJsonObject(Json::CJsonNode&) const override {}
    const char* GetModelId() const override { return "PossibleSwapsModel"; }

    int reads = 0;
};

// One level's models in the locator, registered with its saved-state container in the order
// the level context uses.
class Level
{
public:
    Level() : context(LEVEL), parameters(context.levelData)
    {
        Robotlegs::ServiceLocator& locator = context.locator;
        // The address of a member is registered, so the parameters stay owned by Level.
        locator.RegisterUnmanagedSingleton<SwitcherStartupParameters, SwitcherStartupParameters>(&parameters);
        locator.RegisterSingleton<RandomNumbersModel, RandomNumbersModel>();
        locator.RegisterSingleton<ScoreModel, ScoreModel>();
        locator.RegisterSingleton<IItemTargetProgressModel, ItemTargetProgressModel>();
        locator.RegisterSingleton<PlayerMovesModel, PlayerMovesModel>();
        locator.RegisterSingleton<MatchPatternsModel, MatchPatternsModel>();
        locator.RegisterSingleton<GameStatesModel, GameStatesModel>();
        // Level keeps plain pointers and deletes none of them, so they are of use only while
        // context and its locator exist.
        random = locator.Resolve<RandomNumbersModel>();
        score = locator.Resolve<ScoreModel>();
        progress = locator.Resolve<IItemTargetProgressModel>();
        moves = locator.Resolve<PlayerMovesModel>();
        states = locator.Resolve<GameStatesModel>();
        // The stateless model sits in the middle of the list, so the tests also show that passing
        // over it does not disturb the models around it.
        CVector<IModel*> models;
        for (IModel* model :
             std::vector<IModel*>{random, score, progress, moves, &stateless, locator.Resolve<MatchPatternsModel>()})
            models.PushBack(model);
        states->RegisterModelClasses(models);
        // The progress model holds no target entries before its Reset, and Play would have nothing
        // to count on.
        progress->Reset();
        moves->Reset();
    }

    // A game in progress, different for each step.
    void Play(unsigned int step)
    {
        // Step 1 gives seed 1001, score 100 and multiplier 1.5; step 3 gives 1003, 300 and 2.5.
        // These are set outright, while target progress and moves build up: after steps 1, 2 and 3
        // the progress is 6 and 12 moves are left.
        random->SetSeed(1000 + step);
        score->SetScore(100 * step);
        // Halves are exact in binary floating point, which keeps the multiplier free of rounding
        // noise in the compared texts.
        score->SetCurrentScoreMultiplier(1.0f + 0.5f * static_cast<float>(step));
        progress->IncreaseItemTargetProgress(1, static_cast<int>(step));
        moves->DecreaseNumberOfMovesLeft();
        moves->SetCurrentMoveType(PlayerMoveEvent::SWAP);
    }

    // What a saved state of this level holds now.
    std::string State() const
    {
        // The models write under their own ids, in the order they were registered. The result is
        // compared as text with what the states model writes, so another order here would make
        // equal states look different. The seed is included, which is why a restored level matches
        // only after RecoverSeed.
        Json::CJsonNode state(Json::CJsonNode::JSON_OBJECT);
        for (const IModel* model : std::vector<const IModel*>{random, score, progress, moves})
            model->ToJsonObject(*state.AddObjectValue(model->GetModelId(), Json::CJsonNode::JSON_OBJECT));
        return Json::CJsonEncoder::Encode(state);
    }

    void Load(const std::string& text)
    {
        Json::CJsonParser parser;
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
        // A failed ASSERT returns from Load only; the calling test runs on.
        ASSERT_NE(parser.GetRoot(), nullptr);
        states->FromJsonObject(*parser.GetRoot());
    }

    std::string Saved() const
    {
        Json::CJsonNode list(Json::CJsonNode::JSON_OBJECT);
        states->ToJsonObject(list);
        return Json::CJsonEncoder::Encode(list);
    }

    // Members are built in the order of declaration. The parameters are made from
    // context.levelData, so context has to come first.
    LevelTestContext context;
    SwitcherStartupParameters parameters;
    StatelessModel stateless;
    RandomNumbersModel* random;
    ScoreModel* score;
    IItemTargetProgressModel* progress;
    PlayerMovesModel* moves;
    GameStatesModel* states;
};

std::string ListOf(const std::vector<std::string>& states, int levelId = 7)
{
    // The text has no blanks and puts levelId first, because it is compared with the encoder's
    // output in Saved. Two states A and B give {"levelId":7,"gameStates":[A,B]}; 7 is the id these
    // levels expect.
    std::string text = "{\"levelId\":" + std::to_string(levelId) + ",\"gameStates\":[";
    for (size_t i = 0; i < states.size(); ++i)
        text += (i > 0 ? "," : "") + states[i];
    return text + "]}";
}
} // namespace

TEST(GameStatesModel, ASavedStateIsPutBackEqual)
{
    // Only this level is played. The one loaded below stays untouched, so the values found there
    // must come from the saved text.
    Level played;
    std::vector<std::string> saved;
    for (unsigned int step = 1; step <= 3; ++step)
    {
        played.Play(step);
        saved.push_back(played.State());
    }

    Level fresh;
    // One list serves all three event types, so the order of the events is checked and not just
    // their number. The listeners are added before Load because the events are sent during it.
    std::vector<std::string> announced;
    for (const CStringId* type : {&GameStatesModelEvent::STATE_RECOVERED, &GameStatesModelEvent::RECOVER_AVAILABLE,
                                  &GameStatesModelEvent::RECOVER_UNAVAILABLE})
    {
        fresh.context.dispatcher.AddEventListener(
            *type,
            [&announced](const Flash::Event& event)
            {
                announced.push_back(event.GetType() == GameStatesModelEvent::STATE_RECOVERED     ? "recovered"
                                    : event.GetType() == GameStatesModelEvent::RECOVER_AVAILABLE ? "available"
                                                                                                 : "unavailable");
            });
    }
    fresh.Load(ListOf(saved));
    EXPECT_EQ(announced, (std::vector<std::string>{"recovered", "available"}));
    EXPECT_TRUE(fresh.states->WasLastStateRecovered());
    EXPECT_EQ(fresh.stateless.reads, 0);
    // Everything but the seed is back; the seed follows on its own step.
    EXPECT_EQ(fresh.random->GetSeed(), 0u);
    fresh.states->RecoverSeed();
    EXPECT_EQ(fresh.State(), saved[2]);
    // The state put back was taken off the list.
    EXPECT_EQ(fresh.Saved(), ListOf({saved[0], saved[1]}));
}

TEST(GameStatesModel, AvailabilityIsAnnouncedOnlyWhenItChanges)
{
    Level level;
    level.Play(1);
    const std::string state = level.State();
    const struct
    {
        // Loaded states join those already held, and one is taken off: 0+3-1 is 2, then 2+1-1 is
        // 2, then 2+2-1 is 3. The counters run on over the loads, so available stays at 1 after
        // the change from none to some in the second one.
        std::vector<std::string> list;
        int held;
        int available;
        int unavailable;
    } loads[] = {
        {{state}, 0, 0, 0}, // one state is put back and none is left: nothing to announce
        {{state, state, state}, 2, 1, 0},
        {{state}, 2, 1, 0},
        {{state, state}, 3, 1, 0},
    };
    int available = 0;
    int unavailable = 0;
    level.context.Count(GameStatesModelEvent::RECOVER_AVAILABLE, available);
    level.context.Count(GameStatesModelEvent::RECOVER_UNAVAILABLE, unavailable);
    for (const auto& load : loads)
    {
        level.Load(ListOf(load.list));
        EXPECT_EQ(level.states->GetNumberOfGameStates(), load.held);
        EXPECT_EQ(available, load.available);
        EXPECT_EQ(unavailable, load.unavailable);
    }
}

TEST(GameStatesModel, DamagedListsChangeNothing)
{
    const struct
    {
        const char* what;
        std::string list;
        // Part of the expected message. A list that is absent, of the wrong type or empty gives
        // the same one, and a level id in quotes does not match even though its digits do.
        const char* logged;
    } cases[] = {
        {"no list", R"({"levelId":7})", "no \"gameStates\""},
        {"not an array", R"({"levelId":7,"gameStates":{}})", "no \"gameStates\""},
        {"empty", R"({"levelId":7,"gameStates":[]})", "no \"gameStates\""},
        {"no objects", R"({"levelId":7,"gameStates":[1,"x"]})", "not an object"},
        {"another level", R"({"levelId":8,"gameStates":[{"ScoreModel":{"score":5}}]})", "not those of level 7"},
        {"level id a string", R"({"levelId":"7","gameStates":[{"ScoreModel":{"score":5}}]})", "not those of level 7"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Level level;
        // Step 2 moves the models off their starting values, so a reset would show up in the
        // comparison as well as a partial read.
        level.Play(2);
        const std::string before = level.State();
        int recovered = 0;
        level.context.Count(GameStatesModelEvent::STATE_RECOVERED, recovered);
        LogCapture capture;
        level.Load(c.list);
        EXPECT_TRUE(capture.Contains(c.logged));
        EXPECT_EQ(recovered, 0);
        EXPECT_FALSE(level.states->WasLastStateRecovered());
        EXPECT_EQ(level.State(), before);
    }
}

TEST(GameStatesModel, AStateMissingAModelLeavesThatModelAlone)
{
    Level level;
    level.Play(2);
    LogCapture capture;
    // Only the score is in this state, and it goes from 200 to 900. The other models keep what
    // Play(2) left, so a partly filled state is used and not refused as a whole.
    level.Load(R"({"levelId":7,"gameStates":[{"ScoreModel":{"scoreMultiplier":1.5,"score":900}}]})");
    EXPECT_EQ(level.score->GetScore(), 900u);
    EXPECT_EQ(level.moves->GetNumberOfMovesLeft(), 14);
    EXPECT_EQ(level.progress->GetItemTargetProgressAmount(1), 2);
    EXPECT_TRUE(capture.Contains("no \"PlayerMovesModel\""));
    // Without a saved seed this call logs a message and leaves the current seed, 1000 + 2, in
    // place.
    level.states->RecoverSeed();
    EXPECT_EQ(level.random->GetSeed(), 1002u);
    EXPECT_TRUE(capture.Contains("no saved seed"));
}
