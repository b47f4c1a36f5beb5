/*
 * Checks the lookups from item type numbers to names and categories, and from virtual currencies
 * to their codes. One test compares chosen numbers with a table of expected texts, one counts the
 * named numbers in a range, and one covers the currency codes. Throughout, an unknown value must
 * give an empty string and not a null pointer.
 */
#include "vedozorari-common/items/ItemType.h"

#include <gtest/gtest.h>

#include <string>

TEST(ItemType, NamesAndCategoriesFollowTheTable)
{
    struct SCase
    {
        int itemType;
        const char* name;
        const char* category;
    };
    // The rows cover three outcomes: a name with a category, such as 6053; a name with the
    // category "none", such as 6001; and no name, where both texts are empty, such as 6007.
    const SCase cases[] = {
        {6000, "GrellHardCurrency", "grellCurrency"},
        {6001, "GrellHardCurrencyPackageXS", "none"},
        {6015, "GrellSoftCurrencyPackageXL", "none"},
        {6039, "GrellHardCurrencyPackageX9", "none"},
        {6044, "GrellHardCurrencyPackageXL_Mobile", "none"},
        {6053, "GrellHardCurrency_IOS", "grellCurrency"},
        {6060, "GrellSoftCurrency_Facebook", "grellCurrency"},
        {6107, "GrellBoosterAddMoves_Discounted", "grellBooster"},
        {6109, "GrellBoosterTurboTractorPreGame", "grellBooster"},
        {6155, "GrellAppointmentBoosterShovel", "grellAppointmentBooster"},
        // Named, but outside the appointment category.
        {6165, "GrellAppointmentBoosterLineWipePackageX3", "none"},
        {6169, "GrellAppointmentBoosterShovelPackageX3SoftCurrency", "none"},
        {6203, "GrellPlantingTicketLowId2", "none"},
        {6211, "GrellPlantingTicketHighId4", "none"},
        {6301, "GrellOneLife", "none"},
        {6352, "GrellCollaborationSlots3Id1", "none"},
        {6399, "GrellCollaborationSlots2Id17", "none"},
        // The slot names go on at 6600 with the last of the seventeenth.
        {6600, "GrellCollaborationSlots3Id17", "none"},
        {6603, "GrellCollaborationSlots3Id18", "none"},
        {6400, "GrellBossLevelPowerUpNone", "none"},
        {6402, "GrellBossLevelPowerUpHigh1", "none"},
        {6443, "GrellBossLevelPowerUpLow22", "none"},
        {6500, "GrellCollectibleBull", "grellCollection"},
        {6562, "GrellCollectibleOctopus", "grellCollection"},
        {6720, "GrellCollection21", "grellCollectionReward"},
        {10, "TestItem1", "test"},
        {40, "TestCurrency1", "currency"},
        {130, "Currency9", "currency"},
        // No rows.
        {6007, "", ""},
        {6016, "", ""},
        {6030, "", ""},
        {6045, "", ""},
        {6110, "", ""},
        {6563, "", ""},
        {6721, "", ""},
        {60, "", ""},
        {0, "", ""},
        {-6000, "", ""},
    };
    for (const SCase& test : cases)
    {
        // Adds the number to any failure message, since the two checks below are the same lines
        // for every row.
        SCOPED_TRACE(test.itemType);
        // EXPECT_STREQ compares the characters, and it tells a null pointer from "", so a lookup
        // returning null for 6007 would fail.
        EXPECT_STREQ(Vedozorari::getNameFromItemType(test.itemType), test.name);
        EXPECT_STREQ(Vedozorari::getItemCategoryNameFromItemType(test.itemType), test.category);
    }
}

TEST(ItemType, TheGameHas253NamedTypesEachNamedOnce)
{
    int named = 0;
    // Both ends are included, as 6720 still has a name. Test items and plain currencies such as
    // 10, 40 and 130 lie outside and do not count towards the 253, so a named type added in this
    // range changes the total.
    for (int itemType = 6000; itemType <= 6720; ++itemType)
    {
        const std::string name = Vedozorari::getNameFromItemType(itemType);
        if (name.empty())
            continue;
        ++named;
        EXPECT_EQ(name.compare(0, 5, "Grell"), 0) << itemType;
    }
    EXPECT_EQ(named, 253);
}

TEST(ItemType, CurrencyCodes)
{
    EXPECT_STREQ(Vedozorari::getCurrencyCodeFromVirtualCurrency(Vedozorari::VIRTUAL_CURRENCY_HARD), "VHC");
    EXPECT_STREQ(Vedozorari::getCurrencyCodeFromVirtualCurrency(Vedozorari::VIRTUAL_CURRENCY_SOFT), "VSC");
    // The casts produce values that are neither of the two currencies, which must give an empty
    // code.
    EXPECT_STREQ(Vedozorari::getCurrencyCodeFromVirtualCurrency(static_cast<Vedozorari::VirtualCurrency>(0)), "");
    EXPECT_STREQ(Vedozorari::getCurrencyCodeFromVirtualCurrency(static_cast<Vedozorari::VirtualCurrency>(3)), "");
}
