#pragma once
// A board object that shares its cell with another.

#include "genericswitcher/model/component/TileShareComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class TileShareFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit TileShareFacet(const SP<Entity>& entity);

    // A board object with a TileShareComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

    bool DoesLockObjectInTile() const;
    bool DoesFollowObjectFromTile() const;
    bool PreventsMatchesAtTile() const;
    bool PreventsObjectRemoval() const;

private:
    TileShareComponent* tileShareComponent = nullptr;
};
} // namespace GenericSwitcher
