/*
 * Checks how many coins a level still pays for its stars, using a real levels model and dispatcher
 * held by a service locator. Each test puts levels into the model, builds the calculator on that
 * same locator and compares the three amounts it returns. What counts as already paid is the star
 * count the calculator last stored, so the order of setting stars, storing and calculating decides
 * the outcome.
 */
#include "shell/model/LevelOutputCalculator.h"

#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Level.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/level/GameModeConfigurations.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Wraps the array text in an object, so "[7]" is parsed as {"outputs": [7]}, and fills the
// configuration through its DTO. The argument must be a valid JSON array.
SP<IGameModeConfiguration> ClassicOutputs(const std::string& outputs)
{
    const std::string text = "{\"outputs\": " + outputs + "}";
    Json::CJsonParser parser;
    EXPECT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size())));
    ClassicGameModeConfigurationDTO dto;
    dto.FromJsonObject(*parser.GetRoot());
    return SP<IGameModeConfiguration>(new ClassicGameModeConfiguration(dto));
}

// Copies into a standard vector so that the expectations can compare with brace-built lists and
// print both sides on a mismatch.
std::vector<unsigned int> ToStd(const CVector<unsigned int>& values)
{
    return std::vector<unsigned int>(values.begin(), values.end());
}

class LevelOutputCalculatorTest : public ::testing::Test
{
protected:
    LevelOutputCalculatorTest()
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterSingleton<ILevelsModel, LevelsModel>();
    }

    SP<Level> AddLevel(unsigned int id, const GenericSwitcher::GameModeEnum* mode,
                       const SP<IGameModeConfiguration>& configuration)
    {
        SP<Level> level(new Level(id));
        level->SetGameMode(mode);
        level->SetGameModeConfiguration(configuration);
        locator.Resolve<ILevelsModel>()->AddLevel(level);
        return level;
    }

    // Registered unmanaged, so the fixture owns it. It is declared before the locator and is
    // therefore destroyed after it.
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
};
} // namespace

// Only stars not held at the last snapshot pay.
TEST_F(LevelOutputCalculatorTest, OnlyStarsBeyondTheSnapshotPay)
{
    const SP<Level> level = AddLevel(4, &GrellGameModeEnum::GRELL_CLASSIC, ClassicOutputs("[10, 20, 30]"));
    LevelOutputCalculator calculator(locator);
    // Pairs the stars held at the snapshot with the amounts expected. With 2 stored, the first two
    // places are zero and only the third still pays its 30.
    const struct
    {
        unsigned int stars;
        std::vector<unsigned int> outputs;
    } cases[] = {{0, {10, 20, 30}}, {2, {0, 0, 30}}, {3, {0, 0, 0}}};
    for (const auto& c : cases)
    {
        level->SetNumberOfStars(c.stars);
        calculator.StoreNumberOfStarsForAllLevels();
        // Stars gained after the snapshot do not count until the next one.
        level->SetNumberOfStars(3);
        EXPECT_EQ(ToStd(calculator.CalculateOutputs(4)), c.outputs) << c.stars;
    }
}

TEST_F(LevelOutputCalculatorTest, OtherModesUnknownLevelsAndMissingAmountsGiveZeros)
{
    // This level has amounts, so its zeros can come only from the mode.
    AddLevel(1, &GrellGameModeEnum::GRELL_BOSS, ClassicOutputs("[10, 20, 30]"));
    AddLevel(2, nullptr, SP<IGameModeConfiguration>());
    AddLevel(3, &GrellGameModeEnum::GRELL_CLASSIC, ClassicOutputs("[7]"));
    AddLevel(5, &GrellGameModeEnum::GRELL_CLASSIC, SP<IGameModeConfiguration>());
    // No snapshot is taken in this test, and level 3 still pays its 7: a level without a stored
    // count is treated as holding no stars.
    LevelOutputCalculator calculator(locator);
    EXPECT_EQ(ToStd(calculator.CalculateOutputs(1)), (std::vector<unsigned int>{0, 0, 0}));
    EXPECT_EQ(ToStd(calculator.CalculateOutputs(2)), (std::vector<unsigned int>{0, 0, 0}));
    // One configured amount still gives three results, with the missing places filled by zeros.
    EXPECT_EQ(ToStd(calculator.CalculateOutputs(3)), (std::vector<unsigned int>{7, 0, 0}));
    EXPECT_EQ(ToStd(calculator.CalculateOutputs(5)), (std::vector<unsigned int>{0, 0, 0}));
    EXPECT_EQ(ToStd(calculator.CalculateOutputs(99)), (std::vector<unsigned int>{0, 0, 0}));
}
