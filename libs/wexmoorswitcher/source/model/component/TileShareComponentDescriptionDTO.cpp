/*
 * Reads four optional flags of tile sharing from JSON and reports whether all of them could be
 * used.
 */
#include "genericswitcher/model/component/TileShareComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

namespace GenericSwitcher
{
TileShareComponentDescriptionDTO::TileShareComponentDescriptionDTO() {}

bool TileShareComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    // A mistyped flag keeps its default, false.
    bool allUsable =
        JSONParserUtil::GetBoolFromObject(&node, "lockObjectInTile", JSONParserUtil::Optional, lockObjectInTile);
    // The read stands left of the && so that it runs even after an earlier failure. With the
    // operands swapped, a failed lockObjectInTile would leave the other three flags unread. As it
    // is, one failure makes the result false while the rest still get their values.
    allUsable = JSONParserUtil::GetBoolFromObject(&node, "followObjectFromTile", JSONParserUtil::Optional,
                                                  followObjectFromTile) &&
                allUsable;
    allUsable = JSONParserUtil::GetBoolFromObject(&node, "preventsMatchesAtTile", JSONParserUtil::Optional,
                                                  preventsMatchesAtTile) &&
                allUsable;
    allUsable = JSONParserUtil::GetBoolFromObject(&node, "preventsObjectRemoval", JSONParserUtil::Optional,
                                                  preventsObjectRemoval) &&
                allUsable;
    return allUsable;
}
} // namespace GenericSwitcher
