/*
 * Sorts item types into appointment, collaboration and currency items by looking them up in fixed
 * lists.
 */
#include "store/GrellItemCategories.h"

namespace
{
// N is deduced from the array, so the whole declared size is searched. That size must equal the
// number of values listed: a larger one would be padded with zeros, and type 0 would then match.
template <int N>
bool Contains(const Vedozorari::ItemType (&types)[N], Vedozorari::ItemType type)
{
    for (Vedozorari::ItemType entry : types)
    {
        if (entry == type)
            return true;
    }
    return false;
}
} // namespace

const Vedozorari::ItemType GrellItemCategories::mAppointmemtItemTypes[5] = {6165, 6166, 6167, 6168, 6169};
const Vedozorari::ItemType GrellItemCategories::mCollaborationItemTypes[36] = {
    6350, 6351, 6352, 6353, 6354, 6355, 6356, 6357, 6358, 6359, 6360, 6361, 6362, 6363, 6364, 6365, 6366, 6367,
    6368, 6369, 6370, 6371, 6372, 6373, 6374, 6375, 6376, 6377, 6378, 6379, 6380, 6381, 6382, 6383, 6384, 6385,
};
// The values are not one continuous range: 6015 is a currency type, 6016 is not.
const Vedozorari::ItemType GrellItemCategories::mCurrencyItemTypes[12] = {6000, 6040, 6041, 6042, 6043, 6044,
                                                                          6010, 6011, 6012, 6013, 6014, 6015};

bool GrellItemCategories::IsAppointmentType(Vedozorari::ItemType type) { return Contains(mAppointmemtItemTypes, type); }
bool GrellItemCategories::IsCollaborationType(Vedozorari::ItemType type)
{
    return Contains(mCollaborationItemTypes, type);
}
bool GrellItemCategories::IsCurrencyType(Vedozorari::ItemType type) { return Contains(mCurrencyItemTypes, type); }
