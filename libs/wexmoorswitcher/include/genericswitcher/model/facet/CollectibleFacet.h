#pragma once
// A board object that is collected at the bottom of the board.

#include "genericswitcher/model/component/CollectibleComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class CollectibleFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit CollectibleFacet(const SP<Entity>& entity);

    // A board object with a CollectibleComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

private:
    CollectibleComponent* collectibleComponent = nullptr;
};
} // namespace GenericSwitcher
