#pragma once
// The platform's item numbers (currencies, boosters, lives, tickets, slots, power-ups,
// collectibles, collection rewards) and their names, categories and currency codes. The
// texts are static and the lookups allocate nothing.

namespace Vedozorari
{
// The game's own item types lie from 6000 to 6720.
typedef int ItemType;

enum VirtualCurrency
{
    VIRTUAL_CURRENCY_HARD = 1,
    VIRTUAL_CURRENCY_SOFT = 2,
};

// Each returns a static text, never null: "" for an item type without a row.
const char* getNameFromItemType(ItemType itemType);
// "none" for a named type outside every category.
const char* getItemCategoryNameFromItemType(ItemType itemType);
// "VHC", "VSC", or "" for any other value.
const char* getCurrencyCodeFromVirtualCurrency(VirtualCurrency currency);
} // namespace Vedozorari
