/*
 * Sorts package type numbers into constant tables by kind of product and provides two helpers, one
 * copying a table into a vector and one searching it. The tables carry no end marker, so both
 * helpers take a pointer and a count, and the caller has to pass the count that belongs to the
 * table.
 */
#include "store/GrellProductPackageCategories.h"

// 5027 and 5028 sell the shovel and the chameleon for gold bars; 5024 sells the two pre-game
// moves for magic beans.
const Vedozorari::ProductPackageType GrellProductPackageCategories::mBoosterProductTypes[9] = {
    5020, 5021, 5022, 5023, 5024, 5025, 5026, 5027, 5028};
// The numbers jump from 5055 to 5065, so membership has to be looked up here; a range test from
// 5050 to 5069 would wrongly take in 5060.
const Vedozorari::ProductPackageType GrellProductPackageCategories::mAppointmentBoosterProductTypes[11] = {
    5050, 5051, 5052, 5053, 5054, 5055, 5065, 5066, 5067, 5068, 5069};
const Vedozorari::ProductPackageType GrellProductPackageCategories::mCollaborationProductTypes[39] = {
    5251, 5252, 5253, 5254, 5255, 5256, 5257, 5258, 5259, 5260, 5261, 5262, 5263,
    5264, 5265, 5266, 5267, 5268, 5269, 5270, 5271, 5272, 5273, 5274, 5275, 5276,
    5277, 5278, 5279, 5280, 5281, 5282, 5283, 5284, 5285, 5286, 5287, 5288, 5289};
// The same five numbers appear in GrellStoreConstants::vedozorariProductDefinitions, which ties
// them to store product ids.
const Vedozorari::ProductPackageType GrellProductPackageCategories::mHardCurrencyProductTypes[5] = {5124, 5125, 5126,
                                                                                                    5127, 5128};
const Vedozorari::ProductPackageType GrellProductPackageCategories::mSoftCurrencyProductTypes[5] = {5010, 5011, 5012,
                                                                                                    5013, 5014};
const Vedozorari::ProductPackageType GrellProductPackageCategories::mLifeProductTypes[1] = {5200};
const Vedozorari::ProductPackageType GrellProductPackageCategories::mBossProductTypes[34] = {
    5301, 5302, 5303, 5304, 5305, 5306, 5307, 5308, 5309, 5310, 5311, 5312, 5313, 5314, 5315, 5316, 5317,
    5318, 5319, 5320, 5321, 5322, 5323, 5324, 5325, 5326, 5327, 5328, 5329, 5330, 5331, 5332, 5333, 5334};

CVector<Vedozorari::ProductPackageType>
GrellProductPackageCategories::CopyItemsToVector(const Vedozorari::ProductPackageType* types, int count)
{
    CVector<Vedozorari::ProductPackageType> copy;
    // A null table or a count of zero or less ends the loop at once and yields an empty vector.
    for (int i = 0; types != nullptr && i < count; ++i)
        copy.PushBack(types[i]);
    return copy;
}

bool GrellProductPackageCategories::ArrayContainsItem(const Vedozorari::ProductPackageType* types, int count,
                                                      Vedozorari::ProductPackageType type)
{
    // A null table contains nothing, so the answer is false.
    for (int i = 0; types != nullptr && i < count; ++i)
    {
        if (types[i] == type)
            return true;
    }
    return false;
}
