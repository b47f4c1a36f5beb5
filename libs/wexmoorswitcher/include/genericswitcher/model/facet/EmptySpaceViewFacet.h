#pragma once
// A cell that is not part of the board.

#include "genericswitcher/model/component/EmptySpaceViewComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class EmptySpaceViewFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit EmptySpaceViewFacet(const SP<Entity>& entity);

    // A board object with a EmptySpaceViewComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

private:
    EmptySpaceViewComponent* emptySpaceViewComponent = nullptr;
};
} // namespace GenericSwitcher
