#pragma once
// One item that a product package delivers.

#include "vedozorari-common/items/ItemType.h"

namespace Vedozorari
{
class CProduct
{
public:
    explicit CProduct(ItemType itemType = 0) : itemType(itemType) {}

    ItemType GetItemType() const { return itemType; }

private:
    ItemType itemType;
};
} // namespace Vedozorari
