/*
 * Ties the store product ids of the gold packages to their package type numbers and looks them up
 * in both directions by a linear search through one static table. StoreManager copies both
 * definition tables when it is initialized, turns a requested package type into a product id, and
 * turns a store event's product id back into a type.
 */
#include "store/GrellStoreConstants.h"

#include <cstring>

const Vedozorari::SProductDefinition GrellStoreConstants::vedozorariProductDefinitions[PRODUCT_COUNT] = {
    {"com.quorbix.iap.gorvanetovek.gold.extra.small", 5124, 100, 0},
    {"com.quorbix.iap.gorvanetovek.gold.small", 5125, 100, 0},
    {"com.quorbix.iap.gorvanetovek.gold.medium", 5126, 100, 0},
    {"com.quorbix.iap.gorvanetovek.gold.large", 5127, 100, 0},
    {"com.quorbix.iap.gorvanetovek.gold.extra.large", 5128, 100, 0},
};

// StoreManager gives this table to the store and the other to the tracker, so an id has to be
// present in both.
const SProductDefinition GrellStoreConstants::productDefinitions[PRODUCT_COUNT] = {
    {"com.quorbix.iap.gorvanetovek.gold.extra.small", true}, {"com.quorbix.iap.gorvanetovek.gold.small", true},
    {"com.quorbix.iap.gorvanetovek.gold.medium", true},      {"com.quorbix.iap.gorvanetovek.gold.large", true},
    {"com.quorbix.iap.gorvanetovek.gold.extra.large", true},
};

const char* const GrellStoreConstants::GooglePlayBase64PublicKey =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAmTW01qEerel6qbSDs77FmyT3msSZyuNPfqHgz6SWmMxBmrjLqHw21tX8OV4oh2twHodMF4"
    "hkGa8/1vHs7/Bm3fiP/LExUCvJAcivrVZ1/XWm/"
    "yvyCC28wWYEGOtZrrxypJPdsPWqgBJVJ5M+bmgVSTnsv9VZZOloIb8LoloYOTwtThx4pAyAUhO5+xdHLvDmCynPyV+Q+qL2981gN7liE2og/"
    "tfTBUkwg4WwcejX8KGauF9Q0kryod1L/M5SBbz9gRHLFum1EvAyBI8Uxyw+uYLG+rod/midNUz2iMled/"
    "V7vPM3n4PFL0a7s4YTxlA+2jidbSWkIpbovEneZwQ8VQIDAQAB";

// On false the type is left as it was, so callers have to test the result first. The id ending in
// gold.medium sets it to 5126.
bool GrellStoreConstants::GetPackageType(const char* productId, Vedozorari::ProductPackageType& type)
{
    if (productId == nullptr)
        return false;
    for (const Vedozorari::SProductDefinition& definition : vedozorariProductDefinitions)
    {
        if (std::strcmp(definition.productId, productId) == 0)
        {
            type = definition.packageType;
            return true;
        }
    }
    return false;
}

// The result points into the static table and is not the caller's to free; null means that no
// store product has this type, as for 5024.
const char* GrellStoreConstants::GetProductId(Vedozorari::ProductPackageType type)
{
    for (const Vedozorari::SProductDefinition& definition : vedozorariProductDefinitions)
    {
        if (definition.packageType == type)
            return definition.productId;
    }
    return nullptr;
}
