/*
 * Loads the match patterns and checks the score and the ordered effects of four of them, first
 * after one load and again after a second. The fixture gives the loader a locator holding a real
 * dispatcher and counts the LOAD_COMPLETE events raised on it. The patterns are static members
 * that the loader fills in, so what a load leaves in them outlives the loader.
 */
#include "switcher/service/MatchPatternsLoaderService.h"

#include "genericswitcher/effect/IMatchEffect.h"
#include "genericswitcher/model/MatchPatternEnum.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/MatchPatternsLoaderServiceEvent.h"
#include "switcher/model/effect/AddBonusQuantityToHorizontalAndVerticalMatchEffect.h"
#include "switcher/model/effect/AddBonusQuantityToOutlineMatchEffect.h"
#include "switcher/model/effect/AddBonusQuantityToOutlineWithLeavesMatchEffect.h"
#include "switcher/model/effect/RemoveAllItemsWithSameIdMatchEffect.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

using GenericSwitcher::MatchPatternEnum;

namespace
{
class MatchPatternsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The locator gets the address of the fixture's own dispatcher, which is declared before
        // the locator and so outlives it.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        dispatcher.AddEventListener(MatchPatternsLoaderServiceEvent::LOAD_COMPLETE,
                                    [this](const Flash::Event&) { ++completions; });
    }

    // The classes a pattern's factories make, in order. A level without a board still gets
    // its effects; they find nothing to act on.
    std::vector<std::string> EffectsOf(const SP<MatchPatternEnum>& pattern)
    {
        std::vector<std::string> names;
        for (const MatchPatternEnum::EffectFactory& factory : pattern->GetEffectClasses())
        {
            SP<GenericSwitcher::IMatchEffect> effect = factory(locator);
            // Dereferencing gives the class behind the interface, so the name can be compared with
            // typeid of a concrete effect. A null effect is listed as "(none)" and fails the
            // comparison instead of being dereferenced.
            names.push_back(effect.IsNull() ? "(none)" : typeid(*effect).name());
        }
        return names;
    }

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    int completions = 0;
};
} // namespace

TEST_F(MatchPatternsTest, PatternsGetTheGamesScoresAndEffectsOnceHoweverOftenLoaded)
{
    const std::string outline = typeid(AddBonusQuantityToOutlineMatchEffect).name();
    const std::string leaves = typeid(AddBonusQuantityToOutlineWithLeavesMatchEffect).name();
    const std::string cross = typeid(AddBonusQuantityToHorizontalAndVerticalMatchEffect).name();
    const std::string removeAll = typeid(RemoveAllItemsWithSameIdMatchEffect).name();
    const struct
    {
        // Points at the static handle, so each check reads the pattern as the latest load left it.
        const SP<MatchPatternEnum>* pattern;
        unsigned int score;
        std::vector<std::string> effects;
    } cases[] = {
        {&MatchPatternEnum::FIVE_IN_A_ROW, 600, {outline, removeAll}},
        {&MatchPatternEnum::T_OR_L_MATCH, 600, {outline, cross}},
        {&MatchPatternEnum::FOUR_IN_A_ROW, 400, {leaves}},
        {&MatchPatternEnum::THREE_IN_A_ROW, 200, {outline}},
    };
    MatchPatternsLoaderService loader(locator);
    EXPECT_FALSE(loader.HasDataBeenLoaded());
    // If a second load appended its factories, FIVE_IN_A_ROW would give four effects here instead
    // of two. The event must come with each load, taking completions from 1 to 2.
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
