#pragma once
// A board object that falls.

#include "genericswitcher/model/component/GravityComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class GravityFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit GravityFacet(const SP<Entity>& entity);

    // A board object with a GravityComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

private:
    GravityComponent* gravityComponent = nullptr;
};
} // namespace GenericSwitcher
