#pragma once
// Scores collected objects that carry a collection score; some score only while their item
// target is still open. The multiplier does not apply.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Command.h"

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class BoardObjectFacet;
class CollectionScoreFacet;
class IItemTargetProgressModel;
class ScoreModel;

class AwardCollectionScoreCommand : public Robotlegs::Command
{
public:
    AwardCollectionScoreCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    bool ShouldGiveScore(const SP<CollectionScoreFacet>& collectionScore) const;

    ScoreModel* score;
    IItemTargetProgressModel* itemTargetProgress;
    const CVector<SP<BoardObjectFacet>>& collected;
};
} // namespace GenericSwitcher
