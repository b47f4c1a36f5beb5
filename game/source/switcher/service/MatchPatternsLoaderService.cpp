#include "switcher/service/MatchPatternsLoaderService.h"

#include "core/base/CLog.h"
#include "core/strings/CStringId.h"
#include "genericswitcher/effect/IMatchEffect.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/MatchPatternsLoaderServiceEvent.h"

#include <memory>

using GenericSwitcher::MatchPatternEnum;

namespace
{
struct SPatternSettings
{
    const SP<MatchPatternEnum>* pattern;
    unsigned int score;
    const char* effectClassNames[2];
};

const SPatternSettings PATTERN_SETTINGS[] = {
    {&MatchPatternEnum::FIVE_IN_A_ROW,
     600,
     {"AddBonusQuantityToOutlineMatchEffect", "RemoveAllItemsWithSameIdMatchEffect"}},
    {&MatchPatternEnum::T_OR_L_MATCH,
     600,
     {"AddBonusQuantityToOutlineMatchEffect", "AddBonusQuantityToHorizontalAndVerticalMatchEffect"}},
    {&MatchPatternEnum::FOUR_IN_A_ROW, 400, {"AddBonusQuantityToOutlineWithLeavesMatchEffect", nullptr}},
    {&MatchPatternEnum::THREE_IN_A_ROW, 200, {"AddBonusQuantityToOutlineMatchEffect", nullptr}},
};
} // namespace

MatchPatternsLoaderService::MatchPatternsLoaderService(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator), loaded(false)
{
}

MatchPatternsLoaderService::~MatchPatternsLoaderService() {}

void MatchPatternsLoaderService::Load()
{
    for (const SPatternSettings& settings : PATTERN_SETTINGS)
    {
        CVector<MatchPatternEnum::EffectFactory> factories;
        for (const char* className : settings.effectClassNames)
        {
            if (className != nullptr)
                factories.PushBack(MakeEffectFactory(className));
        }
        (*settings.pattern)->SetEffectClasses(factories);
        (*settings.pattern)->SetScore(settings.score);
    }
    loaded = true;
    Dispatch(MatchPatternsLoaderServiceEvent(MatchPatternsLoaderServiceEvent::LOAD_COMPLETE));
}

MatchPatternEnum::EffectFactory MatchPatternsLoaderService::MakeEffectFactory(const char* className)
{
    const unsigned long key = CStringId::CalculateFNV(className);
    // Shared by the copies of the factory, so a missing class is reported once per pattern.
    const std::shared_ptr<bool> reported(new bool(false));
    return [className, key, reported](Robotlegs::ServiceLocator& locator) -> SP<GenericSwitcher::IMatchEffect>
    {
        MatchEffectMapping* mapping = locator.Resolve<MatchEffectMapping>();
        SP<GenericSwitcher::IMatchEffect> effect =
            mapping != nullptr ? mapping->CreateMappedType(key) : SP<GenericSwitcher::IMatchEffect>();
        if (effect.IsNull() && !*reported)
        {
            CLog::Warning("Match effect \"%s\" is not registered in the level; matches go without it", className);
            *reported = true;
        }
        return effect;
    };
}
