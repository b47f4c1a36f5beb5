#pragma once
// The shared description of the "tileShare" kind: how objects of the type treat the objects in their cell.

#include "genericswitcher/model/component/IComponentDescription.h"

namespace GenericSwitcher
{
class TileShareComponentDescription : public IComponentDescription
{
public:
    TileShareComponentDescription();

    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;

    bool DoesLockObjectInTile() const { return lockObjectInTile; }
    bool DoesFollowObjectFromTile() const { return followObjectFromTile; }
    bool PreventsMatchesAtTile() const { return preventsMatchesAtTile; }
    bool PreventsObjectRemoval() const { return preventsObjectRemoval; }

private:
    bool lockObjectInTile;
    bool followObjectFromTile;
    bool preventsMatchesAtTile;
    bool preventsObjectRemoval;
};
} // namespace GenericSwitcher
