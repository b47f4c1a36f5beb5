#pragma once
// Which of the game's categories an item type belongs to. Boosters are not listed here: the
// booster item types are those the bundle's booster list sells.

#include "vedozorari-common/items/ItemType.h"

class GrellItemCategories
{
public:
    static bool IsAppointmentType(Vedozorari::ItemType type);
    static bool IsCollaborationType(Vedozorari::ItemType type);
    static bool IsCurrencyType(Vedozorari::ItemType type);

    static const Vedozorari::ItemType mAppointmemtItemTypes[5];
    static const Vedozorari::ItemType mCollaborationItemTypes[36];
    static const Vedozorari::ItemType mCurrencyItemTypes[12];
};
