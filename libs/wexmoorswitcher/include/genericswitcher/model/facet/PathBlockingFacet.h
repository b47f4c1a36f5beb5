#pragma once
// A board object that occupies its cell for falling objects.

#include "genericswitcher/model/component/PathBlockingComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class PathBlockingFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit PathBlockingFacet(const SP<Entity>& entity);

    // A board object with a PathBlockingComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

private:
    PathBlockingComponent* pathBlockingComponent = nullptr;
};
} // namespace GenericSwitcher
