#pragma once
// A board object that scores when collected.

#include "genericswitcher/model/component/CollectionScoreComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class CollectionScoreFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit CollectionScoreFacet(const SP<Entity>& entity);

    // A board object with a CollectionScoreComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

    int GetScorePerItem() const;
    bool GetOnlyAwardScoreIfItemTarget() const;

private:
    CollectionScoreComponent* collectionScoreComponent = nullptr;
};
} // namespace GenericSwitcher
