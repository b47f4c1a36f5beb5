/*
 * Maps a boss level to a list of product packages whose position stands for the difficulty.
 * Lookups run both ways: from level and difficulty to a package, and from a package back to level
 * and difficulty. A package of 0 stands for none.
 */
#include "shell/model/BossPowerUpProductMappingModel.h"

#include "boss/model/BossDifficultySelectionEnum.h"

namespace
{
unsigned long HashLevelId(unsigned int id) { return id; }
} // namespace

BossPowerUpProductMappingModel::BossPowerUpProductMappingModel() : mappings(&HashLevelId, 20, true) {}

void BossPowerUpProductMappingModel::AddMapping(unsigned int bossLevelId,
                                                const CVector<Vedozorari::ProductPackageType>& packages)
{
    mappings.Set(bossLevelId, packages);
}

Vedozorari::ProductPackageType
BossPowerUpProductMappingModel::GetProductPackageId(unsigned int bossLevelId,
                                                    const BossDifficultySelectionEnum& difficulty) const
{
    const CVector<Vedozorari::ProductPackageType>* packages = mappings.Get(bossLevelId);
    if (packages == nullptr)
        return 0;
    // The difficulties are compared by identity, as their class intends.
    int index = -1;
    if (&difficulty == &BossDifficultySelectionEnum::MEDIUM)
        index = 0;
    else if (&difficulty == &BossDifficultySelectionEnum::EASY)
        index = 1;
    // Any other difficulty leaves the index at -1, and a short list may lack the position; both
    // give 0. With packages {7, 9} EASY gives 9, with {7} it gives 0.
    return index >= 0 && index < packages->GetSize() ? (*packages)[index] : 0;
}

bool BossPowerUpProductMappingModel::IsProductPackageTypeABossPowerUp(Vedozorari::ProductPackageType package) const
{
    // Every level's list, in the order the levels were mapped.
    for (int i = 0; i < mappings.GetSize(); ++i)
    {
        // Looks at the whole list, whereas FindBossPowerUp stops after the second position.
        for (Vedozorari::ProductPackageType mapped : mappings.GetEntry(i).value)
        {
            if (mapped == package)
                return true;
        }
    }
    return false;
}

bool BossPowerUpProductMappingModel::FindBossPowerUp(Vedozorari::ProductPackageType package, unsigned int& bossLevelId,
                                                     const BossDifficultySelectionEnum*& difficulty) const
{
    // Must keep the positions used in GetProductPackageId, or the two lookups would disagree about
    // the difficulty.
    const BossDifficultySelectionEnum* const order[] = {&BossDifficultySelectionEnum::MEDIUM,
                                                        &BossDifficultySelectionEnum::EASY};
    for (int i = 0; i < mappings.GetSize(); ++i)
    {
        const CVector<Vedozorari::ProductPackageType>& packages = mappings.GetEntry(i).value;
        // The bound of 2 is the length of order, which would otherwise be read past its end.
        for (int index = 0; index < packages.GetSize() && index < 2; ++index)
        {
            // A 0 in a list is an empty place, so asking for package 0 finds nothing.
            if (package != 0 && packages[index] == package)
            {
                bossLevelId = mappings.GetEntry(i).key;
                difficulty = order[index];
                return true;
            }
        }
    }
    // The outputs are written on failure too, so the caller is not left with old values.
    bossLevelId = 0;
    difficulty = nullptr;
    return false;
}
