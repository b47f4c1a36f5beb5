#include "switcher/service/MatchPatternsLoaderService.h"

#include "coretest/LogCapture.h"
#include "genericswitcher/effect/IMatchEffect.h"
#include "genericswitcher/model/MatchPatternEnum.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/MatchPatternsLoaderServiceEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GenericSwitcher::MatchPatternEnum;

namespace
{
// Knows its class name; applying it is not the loader's business.
class NamedMatchEffect : public GenericSwitcher::IMatchEffect
{
public:
    explicit NamedMatchEffect(const char* name) : name(name) {}
    void Apply(const GenericSwitcher::Match&) override {}
    std::string name;
};

const char* const EFFECT_NAMES[] = {
    "AddBonusQuantityToOutlineMatchEffect",
    "RemoveAllItemsWithSameIdMatchEffect",
    "AddBonusQuantityToHorizontalAndVerticalMatchEffect",
    "AddBonusQuantityToOutlineWithLeavesMatchEffect",
};

class MatchPatternsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<MatchPatternsLoaderService::MatchEffectMapping,
                                           MatchPatternsLoaderService::MatchEffectMapping>(&effects);
        for (const char* name : EFFECT_NAMES)
            effects.AddTypeMapping(CStringId::CalculateFNV(name),
                                   [name]() { return SP<GenericSwitcher::IMatchEffect>(new NamedMatchEffect(name)); });
        dispatcher.AddEventListener(MatchPatternsLoaderServiceEvent::LOAD_COMPLETE,
                                    [this](const Flash::Event&) { ++completions; });
    }

    // The classes a pattern's factories make, in order.
    std::vector<std::string> EffectsOf(const SP<MatchPatternEnum>& pattern)
    {
        std::vector<std::string> names;
        for (const MatchPatternEnum::EffectFactory& factory : pattern->GetEffectClasses())
        {
            SP<GenericSwitcher::IMatchEffect> effect = factory(locator);
            names.push_back(effect.IsNull() ? "(none)" : static_cast<NamedMatchEffect&>(*effect).name);
        }
        return names;
    }

    Flash::EventDispatcher dispatcher;
    MatchPatternsLoaderService::MatchEffectMapping effects;
    Robotlegs::ServiceLocator locator;
    int completions = 0;
};
} // namespace

TEST_F(MatchPatternsTest, PatternsGetTheGamesScoresAndEffectsOnceHoweverOftenLoaded)
{
    const struct
    {
        const SP<MatchPatternEnum>* pattern;
        unsigned int score;
        std::vector<std::string> effects;
    } cases[] = {
        {&MatchPatternEnum::FIVE_IN_A_ROW, 600, {EFFECT_NAMES[0], EFFECT_NAMES[1]}},
        {&MatchPatternEnum::T_OR_L_MATCH, 600, {EFFECT_NAMES[0], EFFECT_NAMES[2]}},
        {&MatchPatternEnum::FOUR_IN_A_ROW, 400, {EFFECT_NAMES[3]}},
        {&MatchPatternEnum::THREE_IN_A_ROW, 200, {EFFECT_NAMES[0]}},
    };
    MatchPatternsLoaderService loader(locator);
    EXPECT_FALSE(loader.HasDataBeenLoaded());
    for (int load = 1; load <= 2; ++load)
    {
        loader.Load();
        EXPECT_TRUE(loader.HasDataBeenLoaded());
        EXPECT_EQ(completions, load);
        for (const auto& c : cases)
        {
            SCOPED_TRACE((*c.pattern)->GetName());
            EXPECT_EQ((*c.pattern)->GetScore(), c.score);
            EXPECT_EQ(EffectsOf(*c.pattern), c.effects);
        }
    }
}

TEST_F(MatchPatternsTest, AnEffectNobodyRegisteredIsLoggedOnceAndMakesNothing)
{
    MatchPatternsLoaderService loader(locator);
    loader.Load();
    Robotlegs::ServiceLocator bare;
    LogCapture log;
    for (int i = 0; i < 3; ++i)
    {
        const MatchPatternEnum::EffectFactory& factory = MatchPatternEnum::FOUR_IN_A_ROW->GetEffectClasses()[0];
        EXPECT_TRUE(factory(bare).IsNull());
    }
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_TRUE(log.Contains("AddBonusQuantityToOutlineWithLeavesMatchEffect"));
}
