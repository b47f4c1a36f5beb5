/*
 * Gives back collectible rewards that were won but are missing from the backend. Once a fetched
 * list of collectibles is available, Execute goes through the won collection levels and lets
 * AddCollectibleRewardAfterLevelEndCommand add what is lacking.
 */
#include "shell/controller/RestoreCollectionRewardsCommand.h"

#include "core/base/CLog.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/controller/AddCollectibleRewardAfterLevelEndCommand.h"
#include "shell/model/CollectionDescriptionsModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/level/GameModeConfigurations.h"
#include "shell/service/IDerarService.h"
#include "switcher/model/GrellGameModeEnum.h"

RestoreCollectionRewardsCommand::RestoreCollectionRewardsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , levels(locator.Resolve<ILevelsModel>())
    , collections(locator.Resolve<CollectionDescriptionsModel>())
{
}

void RestoreCollectionRewardsCommand::Execute()
{
    // Only the backend's own list says what is missing; once per list, so that a backend that
    // never keeps an addition is not asked again and again.
    if (derar == nullptr || levels == nullptr || !derar->TakeCollectiblesFetched())
        return;
    for (const SP<Level>& level : levels->GetLevels())
    {
        // A level without stars has not earned anything. The game mode is compared by address, so
        // it must be the shared GRELL_COLLECTION object.
        if (!level || level->GetNumberOfStars() == 0 || level->GetGameMode() != &GrellGameModeEnum::GRELL_COLLECTION)
            continue;
        // This pointer keeps the configuration alive while the raw pointer below is in use.
        const SP<IGameModeConfiguration> configuration = level->GetGameModeConfiguration();
        const CollectionGameModeConfiguration* collection =
            dynamic_cast<const CollectionGameModeConfiguration*>(configuration.Get());
        if (collection == nullptr)
            continue;
        const CVector<long long> added = AddCollectibleRewardAfterLevelEndCommand::GiveRewards(
            *derar, collections, dispatcher, level->GetId(), collection->GetCollectibleRewardIds(),
            level->GetNumberOfStars(), false);
        // Only actual additions are logged, so a level whose rewards were already present stays
        // silent.
        if (added.GetSize() > 0)
            CLog::Warning("Collections: level %u was won with %u stars but %d of their rewards never reached the "
                          "backend; they are added now",
                          level->GetId(), level->GetNumberOfStars(), added.GetSize());
    }
}
