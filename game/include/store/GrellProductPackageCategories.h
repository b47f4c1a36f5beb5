/*
 * Sorts product package types into fixed tables, one per category, which the helpers search or
 * copy through a pointer and a separate count. Tables and helpers are static, while the count
 * getters need an instance.
 */
#pragma once
// Which of the game's categories a product package belongs to; callers use the arrays with
// their counts directly.

#include "core/containers/CVector.h"
#include "vedozorari/product/CProductPackage.h"

class GrellProductPackageCategories
{
public:
    // A definition that lists fewer than 9 types still compiles and leaves zeros at the end, which
    // a search would match for type 0.
    static const Vedozorari::ProductPackageType mBoosterProductTypes[9];
    static const Vedozorari::ProductPackageType mAppointmentBoosterProductTypes[11];
    static const Vedozorari::ProductPackageType mCollaborationProductTypes[39];
    static const Vedozorari::ProductPackageType mHardCurrencyProductTypes[5];
    static const Vedozorari::ProductPackageType mSoftCurrencyProductTypes[5];
    static const Vedozorari::ProductPackageType mLifeProductTypes[1];
    static const Vedozorari::ProductPackageType mBossProductTypes[34];

    // Repeats the array's bound by hand, as do the getters below; change both together, since a
    // larger count reads past the end.
    int GetNumBoosterPackageIds() const { return 9; }
    int GetNumAppointmentBoosterPackageIds() const { return 11; }
    int GetNumCollaborationPackageIds() const { return 39; }
    int GetNumHardCurrencyPackageIds() const { return 5; }
    int GetNumSoftCurrencyPackageIds() const { return 5; }
    int GetNumLifePackageIds() const { return 1; }
    int GetNumBossPackageIds() const { return 34; }

    // The first count entries.
    static CVector<Vedozorari::ProductPackageType> CopyItemsToVector(const Vedozorari::ProductPackageType* types,
                                                                     int count);
    // Looks only at the first count entries.
    static bool ArrayContainsItem(const Vedozorari::ProductPackageType* types, int count,
                                  Vedozorari::ProductPackageType type);

    static bool IsBoosterPackage(Vedozorari::ProductPackageType type)
    {
        // Appointment boosters have their own table, which is not searched here.
        return ArrayContainsItem(mBoosterProductTypes, 9, type);
    }
};
