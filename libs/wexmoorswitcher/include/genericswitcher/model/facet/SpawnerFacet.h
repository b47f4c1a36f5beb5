#pragma once
// A cell where new objects enter the board.

#include "genericswitcher/model/component/SpawnerComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class SpawnerFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit SpawnerFacet(const SP<Entity>& entity);

    // A board object with a SpawnerComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

private:
    SpawnerComponent* spawnerComponent = nullptr;
};
} // namespace GenericSwitcher
