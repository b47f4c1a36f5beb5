/*
 * Pairs boss levels with the product packages offered for them. Execute collects the ids of levels
 * that have the boss configuration, sorts them, and stores two consecutive packages per id in the
 * mapping model. The levels must already be in the levels model, since an empty one yields no
 * mappings.
 */
#include "shell/controller/LoadBossLevelDifficultyProductsCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/level/GameModeConfigurations.h"
#include "store/GrellProductPackageCategories.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

LoadBossLevelDifficultyProductsCommand::LoadBossLevelDifficultyProductsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , levels(locator.Resolve<ILevelsModel>())
    , mapping(locator.Resolve<BossPowerUpProductMappingModel>())
{
}

void LoadBossLevelDifficultyProductsCommand::Execute()
{
    if (levels == nullptr || mapping == nullptr)
        return;
    std::vector<unsigned int> bossLevelIds;
    for (const SP<Level>& level : levels->GetLevels())
    {
        // Exactly the boss configuration: a derived class is no boss level.
        const SP<IGameModeConfiguration> configuration = level->GetGameModeConfiguration();
        if (configuration && typeid(*configuration) == typeid(BossGameModeConfiguration))
            bossLevelIds.push_back(level->GetId());
    }
    // Packages are assigned by position, so the ids must be in ascending order whatever order the
    // model lists them in.
    std::sort(bossLevelIds.begin(), bossLevelIds.end());
    const CVector<Vedozorari::ProductPackageType> packages = GrellProductPackageCategories::CopyItemsToVector(
        GrellProductPackageCategories::mBossProductTypes, GrellProductPackageCategories().GetNumBossPackageIds());
    // Level n takes packages 2n and 2n+1, so n = 2 takes 4 and 5. With only five packages the
    // third level gets no mapping, because index 5 is out of range.
    for (size_t n = 0; n < bossLevelIds.size() && static_cast<int>(2 * n + 1) < packages.GetSize(); ++n)
    {
        CVector<Vedozorari::ProductPackageType> pair;
        pair.PushBack(packages[static_cast<int>(2 * n)]);
        pair.PushBack(packages[static_cast<int>(2 * n + 1)]);
        mapping->AddMapping(bossLevelIds[n], pair);
    }
}
