#pragma once
// Collected objects earned their collection score; scores[i] belongs to boardObjects[i].
// Sent also with empty lists when nothing earned any.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class CollectionScoreFacet;

class AwardedCollectionScoreEvent : public Flash::Event
{
public:
    static constexpr CStringId COLLECTION{"GenericSwitcher::AwardedCollectionScoreEvent::COLLECTION"};

    AwardedCollectionScoreEvent(const CStringId& type, const CVector<SP<CollectionScoreFacet>>& boardObjects,
                                const CVector<unsigned int>& scores)
        : Flash::Event(type), boardObjects(boardObjects), scores(scores)
    {
    }

    // Copies.
    CVector<SP<CollectionScoreFacet>> boardObjects;
    CVector<unsigned int> scores;
};
} // namespace GenericSwitcher
