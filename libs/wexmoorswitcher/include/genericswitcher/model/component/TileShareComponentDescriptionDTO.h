#pragma once
// Settings of the "tileShare" component kind as its entity file gives them. How an object that shares a cell treats the
// other objects there.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"
#include "genericswitcher/model/component/TileShareSettings.h"

namespace GenericSwitcher
{
class TileShareComponentDescriptionDTO : public IComponentDescriptionDTO, public TileShareSettings
{
public:
    TileShareComponentDescriptionDTO();

    bool FromJson(const Json::CJsonNode& node) override;

    bool GetLockObjectInTile() const { return lockObjectInTile; }
    bool GetFollowObjectFromTile() const { return followObjectFromTile; }
    bool GetPreventsMatchesAtTile() const { return preventsMatchesAtTile; }
    bool GetPreventsObjectRemoval() const { return preventsObjectRemoval; }
};
} // namespace GenericSwitcher
