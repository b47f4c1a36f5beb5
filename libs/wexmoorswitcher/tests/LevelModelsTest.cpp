/*
 * Drives the score, moves, random number and swap hint models directly and checks what they
 * announce and keep. Models built on a LevelTestContext send their events through its locator, and
 * a test records those values in a vector to compare them in order. Saved state makes its trip as
 * JSON text: SavedModel encodes what a model writes, and Load parses a text and hands its root to
 * a model.
 */
#include "genericswitcher/event/PlayerMovesChangedEvent.h"
#include "genericswitcher/event/ScoreUpdatedEvent.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/ScoreModel.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "wexmoorswitchertest/LevelTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
const char* const MODELS_LEVEL =
    R"({"numberOfTurns": 12, "spawnableItems": [1, 2, 3], "itemTargets": [{"type": 1, "amount": 8}], "boardState": [], "gameMode": "classic"})";

std::string SavedModel(const IModel& model)
{
    Json::CJsonNode node(Json::CJsonNode::JSON_OBJECT);
    model.ToJsonObject(node);
    return Json::CJsonEncoder::Encode(node);
}

// A text without a root fails the test and returns from this helper before the null root is used.
// The assertion leaves only this function, so the calling test carries on with its model not
// loaded.
void Load(IModel& model, const char* text)
{
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
    ASSERT_NE(parser.GetRoot(), nullptr);
    model.FromJsonObject(*parser.GetRoot());
}

// Drawing moves the model on, so a second call continues the sequence where the first one stopped.
std::vector<unsigned int> Draw(RandomNumbersModel& random, unsigned int bound, int count)
{
    std::vector<unsigned int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(random.NextInt(bound));
    return numbers;
}
} // namespace

TEST(ScoreModel, AnnouncesOnlyAChangedScore)
{
    LevelTestContext context(MODELS_LEVEL);
    ScoreModel model(context.locator);
    std::vector<int> announced;
    context.Record<ScoreUpdatedEvent, int>(ScoreUpdatedEvent::UPDATED, announced,
                                           [](const ScoreUpdatedEvent& event) { return event.score; });
    EXPECT_FLOAT_EQ(model.GetCurrentScoreMultiplier(), 1.0f);

    // Only two of these calls change the score in a way that is announced: 0 to 30, then 30 to 50.
    // Adding 0 and setting 30 again are silent, and so is the reset to 0. The 20 is added as it
    // is, not scaled by the multiplier of 2.5, which also survives the reset.
    model.AddScore(0);
    model.AddScore(30);
    model.SetScore(30);
    model.SetCurrentScoreMultiplier(2.5f);
    model.AddScore(20);
    model.Reset();
    EXPECT_EQ(announced, (std::vector<int>{30, 50}));
    EXPECT_EQ(model.GetScore(), 0u);
    EXPECT_FLOAT_EQ(model.GetCurrentScoreMultiplier(), 2.5f);
}

TEST(ScoreModel, SavedStateRestoresScoreAndMultiplier)
{
    // A field that is absent or of the wrong type reads as 0: the text "1.5" is no multiplier and
    // 2.5 is no whole score. A score is announced only when loading changes it from the fresh
    // model's 0, hence the empty lists.
    const struct
    {
        const char* saved;
        unsigned int score;
        float multiplier;
        std::vector<int> announced;
    } cases[] = {
        {R"({"scoreMultiplier": 1.5, "score": 120})", 120, 1.5f, {120}},
        // A whole multiplier may have been written without a point.
        {R"({"scoreMultiplier": 2, "score": 0})", 0, 2.0f, {}},
        {R"({"score": 40})", 40, 0.0f, {40}},
        {R"({"scoreMultiplier": "1.5", "score": 2.5})", 0, 0.0f, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        LevelTestContext context(MODELS_LEVEL);
        ScoreModel model(context.locator);
        std::vector<int> announced;
        context.Record<ScoreUpdatedEvent, int>(ScoreUpdatedEvent::UPDATED, announced,
                                               [](const ScoreUpdatedEvent& event) { return event.score; });
        Load(model, c.saved);
        EXPECT_EQ(model.GetScore(), c.score);
        EXPECT_FLOAT_EQ(model.GetCurrentScoreMultiplier(), c.multiplier);
        EXPECT_EQ(announced, c.announced);
    }

    LevelTestContext context(MODELS_LEVEL);
    ScoreModel model(context.locator);
    model.SetScore(77);
    model.SetCurrentScoreMultiplier(1.0f);
    // Starting from 3.0 proves that the 1.0 found after loading came from the saved text.
    ScoreModel restored(context.locator);
    restored.SetCurrentScoreMultiplier(3.0f);
    Load(restored, SavedModel(model).c_str());
    EXPECT_FLOAT_EQ(restored.GetCurrentScoreMultiplier(), 1.0f);
    EXPECT_EQ(restored.GetScore(), 77u);
}

TEST(PlayerMovesModel, AnnouncesEveryCountAndNeverGoesBelowZero)
{
    LevelTestContext context(MODELS_LEVEL);
    PlayerMovesModel model(context.locator);
    std::vector<int> announced;
    context.Record<PlayerMovesChangedEvent, int>(PlayerMovesChangedEvent::CHANGED, announced,
                                                 [](const PlayerMovesChangedEvent& event)
                                                 { return event.numberOfMovesLeft; });
    EXPECT_EQ(model.GetCurrentMoveType(), PlayerMoveEvent::NONE);
    EXPECT_FALSE(model.HasMovesLeft());

    // DecreaseNumberOfMovesLeft stops at zero but still announces, giving the first 0. Reset takes
    // the level's 12 turns, then come 12 - 1 = 11, 11 + 5 = 16, 16 - 20 = -4 and -4 + 2 = -2.
    // Adding is not held at zero, and a count of -4 still reports moves left.
    model.DecreaseNumberOfMovesLeft();
    model.Reset();
    model.DecreaseNumberOfMovesLeft();
    model.AddNumberOfMovesLeft(5);
    model.AddNumberOfMovesLeft(-20);
    EXPECT_TRUE(model.HasMovesLeft());
    model.AddNumberOfMovesLeft(2);
    EXPECT_EQ(announced, (std::vector<int>{0, 12, 11, 16, -4, -2}));

    // The move type changes without an announcement, so the list keeps its six entries.
    model.SetCurrentMoveType(PlayerMoveEvent::BOOSTER);
    EXPECT_EQ(announced.size(), 6u);
    EXPECT_EQ(SavedModel(model), R"({"numberOfMovesLeft":-2,"currentPlayerMoveType":2})");
    PlayerMovesModel restored(context.locator);
    Load(restored, R"({"numberOfMovesLeft": 4, "currentPlayerMoveType": 0})");
    EXPECT_EQ(restored.GetNumberOfMovesLeft(), 4);
    EXPECT_EQ(restored.GetCurrentMoveType(), PlayerMoveEvent::SWAP);
    EXPECT_EQ(announced.back(), 4);
}

TEST(RandomNumbersModel, OneSeedGivesOneSequence)
{
    RandomNumbersModel first;
    RandomNumbersModel second;
    first.SetSeed(1234);
    second.SetSeed(1234);
    const std::vector<unsigned int> drawn = Draw(first, 10, 20);
    EXPECT_EQ(Draw(second, 10, 20), drawn);
    for (unsigned int number : drawn)
        EXPECT_LT(number, 10u);
    // A bound of 1 leaves only 0 as a result, and a bound of 0 is answered with 0 as well.
    EXPECT_EQ(Draw(first, 1, 5), (std::vector<unsigned int>(5, 0)));
    EXPECT_EQ(first.NextInt(0), 0u);

    // Only the seed is saved: the restored model starts that seed's sequence afresh.
    EXPECT_EQ(SavedModel(first), R"({"seed":1234})");
    RandomNumbersModel restored;
    Load(restored, R"({"seed":1234})");
    EXPECT_EQ(Draw(restored, 10, 20), drawn);
    Load(restored, R"({"seed":"x"})");
    EXPECT_EQ(restored.GetSeed(), 0u);
}

TEST(PossibleSwapsModel, TheHintIsDrawnFromTheLevelsRandomNumbers)
{
    LevelTestContext context(MODELS_LEVEL);
    context.locator.RegisterSingleton<RandomNumbersModel, RandomNumbersModel>();
    PossibleSwapsModel model(context.locator);
    EXPECT_TRUE(model.GetHint().IsNull());

    CVector<SP<PossibleSwap>> swaps;
    for (int i = 0; i < 5; ++i)
        swaps.PushBack(SP<PossibleSwap>(new PossibleSwap(SP<SwappableFacet>(), SP<SwappableFacet>(), SP<Match>())));
    context.locator.Resolve<RandomNumbersModel>()->SetSeed(99);
    // A second generator with the same seed foretells the index of each hint. The two stay in step
    // as long as a turn uses one draw, bounded by the five swaps in the list.
    RandomNumbersModel expected;
    expected.SetSeed(99);
    for (int turn = 0; turn < 4; ++turn)
    {
        model.SetPossibleSwaps(swaps);
        EXPECT_EQ(model.GetHint().Get(), swaps[static_cast<int>(expected.NextInt(5))].Get());
    }
    model.SetPossibleSwaps(CVector<SP<PossibleSwap>>());
    EXPECT_TRUE(model.GetHint().IsNull());
    EXPECT_FALSE(model.HasGameState());
}
