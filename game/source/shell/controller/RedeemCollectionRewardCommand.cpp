/*
 * Redeems the reward of a collection through the Derar service. The collection id from the event
 * must have a description in the descriptions model, and the last played level is sent along as a
 * map placement.
 */
#include "shell/controller/RedeemCollectionRewardCommand.h"

#include "core/base/CLog.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/RedeemCollectionRewardEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/model/CollectionDescription.h"
#include "shell/model/CollectionDescriptionsModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/service/IDerarService.h"

// The static cast requires a RedeemCollectionRewardEvent; the id is read from it here, not in
// Execute.
RedeemCollectionRewardCommand::RedeemCollectionRewardCommand(Robotlegs::ServiceLocator& locator,
                                                             const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , collections(locator.Resolve<CollectionDescriptionsModel>())
    , levels(locator.Resolve<ILevelsModel>())
    , collectionId(static_cast<const RedeemCollectionRewardEvent&>(event).collectionId)
{
}

void RedeemCollectionRewardCommand::Execute()
{
    if (derar == nullptr || collections == nullptr)
        return;
    const SP<CollectionDescription> description = collections->GetCollectionDescriptionById(collectionId);
    // An unknown id is logged and never reaches the service.
    if (!description)
    {
        CLog::Error("RedeemCollectionRewardCommand: there is no collection %u; nothing is redeemed", collectionId);
        return;
    }
    // The levels model only adds detail to the placement, so redeeming goes on without it and uses
    // level 0.
    const int levelId = levels != nullptr ? static_cast<int>(levels->GetLastPlayedLevelId()) : 0;
    const ProductPlacement placement(ProductPlacement::MAP, levelId);
    derar->RedeemCollectionReward(description->GetId(), placement.GetText());
}
