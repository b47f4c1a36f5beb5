/*
 * Knocks out awake creatures that are next to matched pieces. Execute first lets WouldKnockOutAny
 * search the board's own list, and copies that list only if there is a hit. It then walks the same
 * pairs again, and for each hit knocks the creature out, applies the effects named in its
 * description and sends an event. Both walks rely on KnocksOut, so they agree on what a hit is.
 */
#include "switcher/controller/KnockoutStealsCommand.h"

#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/util/EffectMappingUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/StealEvent.h"
#include "switcher/model/component/StealComponentDescription.h"
#include "switcher/model/effect/IKnockOutEffect.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/util/StealHelper.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

KnockoutStealsCommand::KnockoutStealsCommand(Robotlegs::ServiceLocator& locator,
                                             const GenericSwitcher::MatchedEvent& event)
    : Robotlegs::Command(locator)
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , knockOutEffects(locator.Resolve<KnockOutEffectMapping>())
    , matches(event.GetMatches())
{
}

// Dereferences board without a check, so the caller must have ruled out null, as Execute does.
bool KnockoutStealsCommand::WouldKnockOutAny() const
{
    // Asked first, on the level's own list: most matches are next to no awake creature.
    const CVector<SP<StealFacet>>& steals = StealHelper::GetSteals(*board);
    for (const SP<GenericSwitcher::Match>& match : matches)
    {
        if (match.IsNull())
            continue;
        for (const SP<GenericSwitcher::MatchableFacet>& matchable : match->GetMatchables())
        {
            for (const SP<StealFacet>& steal : steals)
            {
                if (KnocksOut(*steal, *matchable))
                    return true;
            }
        }
    }
    return false;
}

bool KnockoutStealsCommand::KnocksOut(const StealFacet& steal, const GenericSwitcher::MatchableFacet& matchable) const
{
    // A counter of zero marks an awake creature. It is read afresh for every pair, so a creature
    // whose counter has left zero is passed over for the remaining pieces and is not announced
    // again.
    return steal.GetStealComponent()->GetKnockedOutCounter() == 0 &&
           board->AreTileCoordinatesAdjacent(steal.GetTileCoordinates(), matchable.GetTileCoordinates());
}

void KnockoutStealsCommand::Execute()
{
    if (board == nullptr)
        return;
    // The empty list is tested first, which spares a level without creatures the walk over the
    // matches.
    if (StealHelper::GetSteals(*board).GetSize() == 0 || !WouldKnockOutAny())
        return;
    // A copy: a knock-out effect may change the board while the creatures are walked.
    const CVector<SP<StealFacet>> steals = StealHelper::GetSteals(*board);
    for (const SP<GenericSwitcher::Match>& match : matches)
    {
        if (match.IsNull())
            continue;
        for (const SP<GenericSwitcher::MatchableFacet>& matchable : match->GetMatchables())
        {
            for (const SP<StealFacet>& steal : steals)
            {
                if (!KnocksOut(*steal, *matchable))
                    continue;
                // This comes before the effects and the event, so both meet the creature after its
                // knock-out.
                StealHelper::KnockOut(*steal);
                ApplyKnockOutEffects(*steal);
                // The empty pointer fills the event's place for a board object; a knock-out names
                // only the creature.
                if (dispatcher != nullptr)
                    dispatcher->DispatchEvent(
                        StealEvent(StealEvent::KNOCKED_OUT, steal, SP<GenericSwitcher::BoardObjectFacet>()));
            }
        }
    }
}

void KnockoutStealsCommand::ApplyKnockOutEffects(StealFacet& steal)
{
    const StealComponentDescription* description = steal.GetStealComponent()->GetDescription();
    // A creature without a description has no effects to apply, but its knock-out still stands and
    // is announced.
    if (description == nullptr)
        return;
    for (const CString& name : description->GetKnockoutStealEffectClassNames())
    {
        // An effect is created by name for each knock-out and held only for this round of the
        // loop. A name that yields no effect is skipped, and the names after it are still tried.
        const SP<IKnockOutEffect> effect =
            GenericSwitcher::EffectMappingUtil::CreateEffect(knockOutEffects, name.Get(), "Knock-out");
        if (!effect.IsNull())
            effect->Apply(steal);
    }
}
