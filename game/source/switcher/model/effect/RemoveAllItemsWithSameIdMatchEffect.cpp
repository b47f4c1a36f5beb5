/*
 * Makes a suitable match clear the board of other pieces of its kind. Apply refuses an empty match
 * and one containing an id from either list below, then has the base class remove the kind of the
 * first matched piece while sparing the match itself. Listeners receive the removed pieces
 * together with the match and its trigger.
 */
#include "switcher/model/effect/RemoveAllItemsWithSameIdMatchEffect.h"

#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "switcher/event/effect/RemovedObjectsOfSameTypeFromAMatchEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace
{
const unsigned int FIRST_LIST[6] = {702, 703, 712, 713, 714, 0};
const unsigned int SECOND_LIST[6] = {7, 8, 9, 10, 11, 12};

// One hit is enough: a single listed piece rules out the whole match. The array reference fixes
// the length at six, so both lists must have exactly six entries.
bool ContainsAny(const GenericSwitcher::Match& match, const unsigned int (&ids)[6])
{
    for (const SP<GenericSwitcher::MatchableFacet>& matchable : match.GetMatchables())
    {
        for (unsigned int id : ids)
        {
            if (matchable->GetTypeId() == id)
                return true;
        }
    }
    return false;
}
} // namespace

RemoveAllItemsWithSameIdMatchEffect::RemoveAllItemsWithSameIdMatchEffect(Robotlegs::ServiceLocator& locator)
    : RemoveAllItemsWithSameIdEffectBase(locator)
{
}

bool RemoveAllItemsWithSameIdMatchEffect::DoesMatchContainGrumpyTuberkins(const GenericSwitcher::Match& match)
{
    return ContainsAny(match, FIRST_LIST);
}

bool RemoveAllItemsWithSameIdMatchEffect::DoesMatchContainEggs(const GenericSwitcher::Match& match)
{
    return ContainsAny(match, SECOND_LIST);
}

bool RemoveAllItemsWithSameIdMatchEffect::IsMatchValidForMatch5Effect(const GenericSwitcher::Match& match)
{
    // The size test also protects Apply, which reads the first matchable without a further check.
    return match.GetMatchables().GetSize() > 0 && !DoesMatchContainGrumpyTuberkins(match) &&
           !DoesMatchContainEggs(match);
}

void RemoveAllItemsWithSameIdMatchEffect::Apply(const GenericSwitcher::Match& match)
{
    if (!IsMatchValidForMatch5Effect(match))
        return;
    // The match's own pieces are passed as exclusions, so they stay on the board here. If the
    // first piece is 723, it folds to kind 3, and unlocked pieces of type 3 or 723 outside the
    // match are removed.
    const CVector<SP<GenericSwitcher::BoardObjectFacet>> removed =
        RemoveItems(match.GetMatchables()[0]->GetTypeId(), match.GetMatchables());
    // The event copies both lists: made only for a listener.
    if (dispatcher != nullptr && dispatcher->HasEventListener(RemovedObjectsOfSameTypeFromAMatchEvent::REMOVED))
        dispatcher->DispatchEvent(
            RemovedObjectsOfSameTypeFromAMatchEvent(RemovedObjectsOfSameTypeFromAMatchEvent::REMOVED, removed,
                                                    match.GetMatchables(), match.GetTriggerMatchable()));
}
