#pragma once
// Runs what matches do beyond removing their pieces: first the effects of each match's
// pattern, then the match effects its pieces carry, each effect class once per match.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Command.h"
#include "wexmoorcommon/utils/TypeMapping.h"

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class IMatchEffect;
class Match;
class MatchPatternsModel;

class ApplyMatchEffectsCommand : public Robotlegs::Command
{
public:
    typedef WexmoorCommon::TypeMapping<IMatchEffect, unsigned long> MatchEffectMapping;

    ApplyMatchEffectsCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    void ApplyMatchEffectsBasedOnMatchPattern();
    void ApplyMatchEffects();

    MatchPatternsModel* matchPatterns;
    const MatchEffectMapping* matchEffects;
    const CVector<SP<Match>>& matches;
};
} // namespace GenericSwitcher
