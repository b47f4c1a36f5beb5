/*
 * Applies the effects that a match sets off, first those of its pattern and then those named by
 * its pieces. The first pass goes through all matches before the second begins. Pattern effects
 * come from factories, piece effects are looked up by name in the level's mapping, and both
 * receive the whole match.
 */
#include "genericswitcher/controller/command/ApplyMatchEffectsCommand.h"

#include "core/base/CLog.h"
#include "core/containers/CStaticVector.h"
#include "core/strings/CStringId.h"
#include "genericswitcher/effect/IMatchEffect.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/model/MatchPatternEnum.h"
#include "genericswitcher/model/MatchPatternsModel.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/util/EffectMappingUtil.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
ApplyMatchEffectsCommand::ApplyMatchEffectsCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , matchPatterns(locator.Resolve<MatchPatternsModel>())
    , matchEffects(locator.Resolve<MatchEffectMapping>())
    , matches(static_cast<const MatchedEvent&>(event).GetMatches())
{
}

void ApplyMatchEffectsCommand::Execute()
{
    ApplyMatchEffectsBasedOnMatchPattern();
    ApplyMatchEffects();
}

void ApplyMatchEffectsCommand::ApplyMatchEffectsBasedOnMatchPattern()
{
    for (const SP<Match>& match : matches)
    {
        if (match.IsNull())
            continue;
        MatchPatternEnum* pattern = matchPatterns->GetMatchingPattern(*match);
        // A match may fit no pattern, reported as null or as NO_MATCH; its pieces can still bring
        // effects in the second pass.
        if (pattern == nullptr || pattern == MatchPatternEnum::NO_MATCH.Get())
            continue;
        for (const MatchPatternEnum::EffectFactory& factory : pattern->GetEffectClasses())
        {
            const SP<IMatchEffect> effect = factory ? factory(locator) : SP<IMatchEffect>();
            if (effect.IsNull())
            {
                // The pattern loader has already reported the effect the level does not register.
                CLog::Debug("ApplyMatchEffectsCommand: pattern \"%s\" made no effect; skipped", pattern->GetName());
                continue;
            }
            effect->Apply(*match);
        }
    }
}

void ApplyMatchEffectsCommand::ApplyMatchEffects()
{
    // Each effect class is applied once per match, however many pieces name it: three pieces
    // naming the same one give one effect. The next match starts with an empty row. Effects
    // already applied through the pattern are not counted here.
    for (const SP<Match>& match : matches)
    {
        if (match.IsNull())
            continue;
        // The classes applied to this match so far; a match's pieces name few, so a row on
        // the stack looked through beats a set on the heap.
        CStaticVector<unsigned int, 32> applied;
        for (const SP<MatchableFacet>& matchable : match->GetMatchables())
        {
            for (const CString& name : matchable->GetMatchEffectClasses())
            {
                // Names are compared by their hash, which avoids keeping strings.
                const unsigned int id = CStringId::CalculateFNV(name.Get());
                bool seen = false;
                for (int i = 0; i < applied.GetSize() && !seen; ++i)
                    seen = applied[i] == id;
                if (seen)
                    continue;
                // Noted before the effect is made, so a name that yields none is tried just once
                // per match.
                applied.PushBack(id);
                const SP<IMatchEffect> effect = EffectMappingUtil::CreateEffect(matchEffects, name.Get(), "Match");
                if (!effect.IsNull())
                    effect->Apply(*match);
            }
        }
    }
}
} // namespace GenericSwitcher
