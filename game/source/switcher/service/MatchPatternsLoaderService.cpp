/*
 * Gives the shared match patterns their scores and the factories of their match effects, then
 * announces that this is done. The settings are written into the MatchPatternEnum objects and not
 * kept in the service, so a pattern has them only once Load has run. No effect is made here: Load
 * hands over pointers to Make, which builds an effect when it is called with a locator.
 */
#include "switcher/service/MatchPatternsLoaderService.h"

#include "robotlegs/ServiceLocator.h"
#include "switcher/event/MatchPatternsLoaderServiceEvent.h"
#include "switcher/model/effect/AddBonusQuantityToHorizontalAndVerticalMatchEffect.h"
#include "switcher/model/effect/AddBonusQuantityToOutlineMatchEffect.h"
#include "switcher/model/effect/AddBonusQuantityToOutlineWithLeavesMatchEffect.h"
#include "switcher/model/effect/RemoveAllItemsWithSameIdMatchEffect.h"

using GenericSwitcher::MatchPatternEnum;

namespace
{
// Each application of a pattern gets new effects, made with the level's locator.
template <typename T>
SP<GenericSwitcher::IMatchEffect> Make(Robotlegs::ServiceLocator& locator)
{
    return SP<GenericSwitcher::IMatchEffect>(MakeSP<T>(locator));
}

struct SPatternSettings
{
    const SP<MatchPatternEnum>* pattern;
    unsigned int score;
    // A pattern with one effect leaves the second slot nullptr.
    MatchPatternEnum::EffectFactory effects[2];
};
} // namespace

MatchPatternsLoaderService::MatchPatternsLoaderService(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator), loaded(false)
{
}

MatchPatternsLoaderService::~MatchPatternsLoaderService() {}

void MatchPatternsLoaderService::Load()
{
    const SPatternSettings settings[] = {
        {&MatchPatternEnum::FIVE_IN_A_ROW,
         600,
         {&Make<AddBonusQuantityToOutlineMatchEffect>, &Make<RemoveAllItemsWithSameIdMatchEffect>}},
        {&MatchPatternEnum::T_OR_L_MATCH,
         600,
         {&Make<AddBonusQuantityToOutlineMatchEffect>, &Make<AddBonusQuantityToHorizontalAndVerticalMatchEffect>}},
        {&MatchPatternEnum::FOUR_IN_A_ROW, 400, {&Make<AddBonusQuantityToOutlineWithLeavesMatchEffect>, nullptr}},
        {&MatchPatternEnum::THREE_IN_A_ROW, 200, {&Make<AddBonusQuantityToOutlineMatchEffect>, nullptr}},
    };
    for (const SPatternSettings& row : settings)
    {
        CVector<MatchPatternEnum::EffectFactory> factories;
        for (const MatchPatternEnum::EffectFactory& factory : row.effects)
        {
            // Empty slots are dropped, so THREE_IN_A_ROW passes on one factory and FIVE_IN_A_ROW
            // two, in the order of the table.
            if (factory)
                factories.PushBack(factory);
        }
        (*row.pattern)->SetEffectClasses(factories);
        (*row.pattern)->SetScore(row.score);
    }
    // Set before the dispatch, so that code run by the event finds the flag already true.
    loaded = true;
    Dispatch(MatchPatternsLoaderServiceEvent(MatchPatternsLoaderServiceEvent::LOAD_COMPLETE));
}
