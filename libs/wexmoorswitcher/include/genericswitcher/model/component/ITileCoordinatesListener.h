#pragma once
// Told whenever a board object's cell changes, whoever changes it, so that an index of the
// board by cell stays current.

namespace GenericSwitcher
{
class TileCoordinates;

class ITileCoordinatesListener
{
public:
    virtual ~ITileCoordinatesListener() {}

    // slot is the number the listener gave the component when it started listening.
    virtual void OnTileCoordinatesChanged(int slot, const TileCoordinates& from, const TileCoordinates& to) = 0;
};
} // namespace GenericSwitcher
