#pragma once
// Before matched items are removed, a transformer in a match turns every other item of the
// match into an object of its target type; those are then removed in the items' place.

#include "core/base/SP.h"
#include "core/containers/CHashMap.h"
#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class IBoardModel;
class IBoardObjectFactory;
class Match;

class TransformBoardObjectDueToMatchHelper : public Robotlegs::Actor
{
public:
    typedef CHashMap<int, int> TransformationMap;

    explicit TransformBoardObjectDueToMatchHelper(Robotlegs::ServiceLocator& locator);

    // The matches to remove: those without a transformer as given, the others with their
    // items replaced on the board. Announces the replacements once, when there are any.
    CVector<SP<Match>> GetUpdatedMatchesAndDoTransformationIfMatchHasTransformerFacet(const CVector<SP<Match>>& matches,
                                                                                      IBoardModel& board,
                                                                                      IBoardObjectFactory& factory);
    // Whether the update would replace any item: when not, the matches stay as they are.
    bool TransformsAny(const CVector<SP<Match>>& matches) const;
    bool HasItemTransformer(const Match& match) const;
    // The map of the match's first transformer; null without one.
    const TransformationMap* GetTransformationMap(const Match& match) const;
};
} // namespace GenericSwitcher
