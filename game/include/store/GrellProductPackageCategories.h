#pragma once
// The game's product packages by category: boosters, soft currency, hard currency and the boss
// power-ups.

#include "core/containers/CVector.h"
#include "vedozorari-common/items/ProductPackageType.h"

class GrellProductPackageCategories
{
public:
    static const Vedozorari::ProductPackageType mBoosterProductTypes[];
    static const Vedozorari::ProductPackageType mSoftCurrencyProductTypes[];
    static const Vedozorari::ProductPackageType mHardCurrencyProductTypes[];
    static const Vedozorari::ProductPackageType mBossProductTypes[];

    static int GetNumBoosterPackageIds() { return 7; }
    static int GetNumSoftCurrencyPackageIds() { return 5; }
    static int GetNumHardCurrencyPackageIds() { return 5; }
    static int GetNumBossPackageIds() { return 34; }

    static bool ArrayContainsItem(const Vedozorari::ProductPackageType* list, int count,
                                  Vedozorari::ProductPackageType item);
    static void CopyItemsToVector(const Vedozorari::ProductPackageType* list, int count,
                                  CVector<Vedozorari::ProductPackageType>& out);

    static bool IsBoosterPackage(Vedozorari::ProductPackageType item)
    {
        return ArrayContainsItem(mBoosterProductTypes, GetNumBoosterPackageIds(), item);
    }
};
