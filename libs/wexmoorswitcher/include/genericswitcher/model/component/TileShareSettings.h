#pragma once
// What a "tileShare" kind is set up with, both as its entity file gives it and as its
// description keeps it: how an object that shares a cell treats the other objects there. Each
// side names its own readers.

namespace GenericSwitcher
{
class TileShareSettings
{
protected:
    bool lockObjectInTile = false;
    bool followObjectFromTile = false;
    bool preventsMatchesAtTile = false;
    bool preventsObjectRemoval = false;
};
} // namespace GenericSwitcher
