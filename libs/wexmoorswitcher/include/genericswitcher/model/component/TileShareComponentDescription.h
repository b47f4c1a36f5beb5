#pragma once
// The shared description of the "tileShare" kind: how objects of the type treat the objects in their cell.

#include "genericswitcher/model/component/IComponentDescription.h"
#include "genericswitcher/model/component/TileShareSettings.h"

namespace GenericSwitcher
{
class TileShareComponentDescription : public IComponentDescription, public TileShareSettings
{
public:
    TileShareComponentDescription();

    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;

    bool DoesLockObjectInTile() const { return lockObjectInTile; }
    bool DoesFollowObjectFromTile() const { return followObjectFromTile; }
    bool PreventsMatchesAtTile() const { return preventsMatchesAtTile; }
    bool PreventsObjectRemoval() const { return preventsObjectRemoval; }
};
} // namespace GenericSwitcher
