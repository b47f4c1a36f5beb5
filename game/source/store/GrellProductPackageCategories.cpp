#include "store/GrellProductPackageCategories.h"

const Vedozorari::ProductPackageType GrellProductPackageCategories::mBoosterProductTypes[] = {5020, 5021, 5022, 5023,
                                                                                              5024, 5025, 5026};
const Vedozorari::ProductPackageType GrellProductPackageCategories::mSoftCurrencyProductTypes[] = {5010, 5011, 5012,
                                                                                                   5013, 5014};
const Vedozorari::ProductPackageType GrellProductPackageCategories::mHardCurrencyProductTypes[] = {5124, 5125, 5126,
                                                                                                   5127, 5128};
// 5301 to 5334.
const Vedozorari::ProductPackageType GrellProductPackageCategories::mBossProductTypes[] = {
    5301, 5302, 5303, 5304, 5305, 5306, 5307, 5308, 5309, 5310, 5311, 5312, 5313, 5314, 5315, 5316, 5317,
    5318, 5319, 5320, 5321, 5322, 5323, 5324, 5325, 5326, 5327, 5328, 5329, 5330, 5331, 5332, 5333, 5334};

bool GrellProductPackageCategories::ArrayContainsItem(const Vedozorari::ProductPackageType* list, int count,
                                                      Vedozorari::ProductPackageType item)
{
    for (int i = 0; i < count; ++i)
    {
        if (list[i] == item)
            return true;
    }
    return false;
}

void GrellProductPackageCategories::CopyItemsToVector(const Vedozorari::ProductPackageType* list, int count,
                                                      CVector<Vedozorari::ProductPackageType>& out)
{
    for (int i = 0; i < count; ++i)
        out.PushBack(list[i]);
}
