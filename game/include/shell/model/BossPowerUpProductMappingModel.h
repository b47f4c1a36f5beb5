#pragma once
// Per boss level, the power-up packages of its difficulties: medium first, then easy; the hard
// difficulty has none.

#include "core/containers/CHashMap.h"
#include "core/containers/CVector.h"
#include "vedozorari-common/items/ProductPackageType.h"

class BossDifficultySelectionEnum;

class BossPowerUpProductMappingModel
{
public:
    BossPowerUpProductMappingModel();

    // Replaces the level's list with a copy.
    void AddMapping(unsigned int bossLevelId, const CVector<Vedozorari::ProductPackageType>& packages);
    // 0 for an unmapped level, the hard difficulty, or a list too short for the difficulty.
    Vedozorari::ProductPackageType GetProductPackageId(unsigned int bossLevelId,
                                                       const BossDifficultySelectionEnum& difficulty) const;
    bool IsProductPackageTypeABossPowerUp(Vedozorari::ProductPackageType package) const;
    // The boss level and difficulty the package is the power-up of; false, with 0 and null, for
    // any other package.
    bool FindBossPowerUp(Vedozorari::ProductPackageType package, unsigned int& bossLevelId,
                         const BossDifficultySelectionEnum*& difficulty) const;

private:
    CHashMap<unsigned int, CVector<Vedozorari::ProductPackageType>> mappings;
};
