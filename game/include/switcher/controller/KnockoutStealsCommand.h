#pragma once
// A match next to an awake steal creature knocks it out: it stays for its knocked-out turns and
// takes nothing more.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Command.h"
#include "wexmoorcommon/utils/TypeMapping.h"

class IKnockOutEffect;
class StealFacet;

namespace GenericSwitcher
{
class IBoardModel;
class Match;
class MatchableFacet;
class MatchedEvent;
} // namespace GenericSwitcher

class KnockoutStealsCommand : public Robotlegs::Command
{
public:
    typedef WexmoorCommon::TypeMapping<IKnockOutEffect, unsigned long> KnockOutEffectMapping;

    KnockoutStealsCommand(Robotlegs::ServiceLocator& locator, const GenericSwitcher::MatchedEvent& event);

    void Execute() override;

private:
    // Whether a match stands next to an awake creature; reads only.
    bool WouldKnockOutAny() const;
    // An awake creature next to a matched piece is knocked out.
    bool KnocksOut(const StealFacet& steal, const GenericSwitcher::MatchableFacet& matchable) const;
    void ApplyKnockOutEffects(StealFacet& steal);

    GenericSwitcher::IBoardModel* board;
    KnockOutEffectMapping* knockOutEffects;
    const CVector<SP<GenericSwitcher::Match>>& matches;
};
