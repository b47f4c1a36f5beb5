#pragma once
// A cell where collectibles leave the board.

#include "genericswitcher/model/component/CollectionPointComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class CollectionPointFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit CollectionPointFacet(const SP<Entity>& entity);

    // A board object with a CollectionPointComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

private:
    CollectionPointComponent* collectionPointComponent = nullptr;
};
} // namespace GenericSwitcher
