#pragma once
// Makes board objects: new ones by entity id, or rebuilt from a saved state. Neither places
// the object on the board; the board adds what it is given.

#include "core/base/SP.h"
#include "genericswitcher/entity/TileCoordinates.h"

namespace Json
{
class CJsonNode;
}

namespace GenericSwitcher
{
class BoardObjectFacet;

class IBoardObjectFactory
{
public:
    virtual ~IBoardObjectFactory() {}

    virtual SP<BoardObjectFacet> CreateBoardObject(unsigned int entityId, const TileCoordinates& coordinates) = 0;
    virtual SP<BoardObjectFacet> CreateBoardObjectFromFacetJsonObject(const Json::CJsonNode& node) = 0;
};
} // namespace GenericSwitcher
