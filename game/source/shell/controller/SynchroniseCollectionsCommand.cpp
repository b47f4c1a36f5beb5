/*
 * Copies from the backend to the collection model whether the reward of each completed collection
 * has been activated.
 */
#include "shell/controller/SynchroniseCollectionsCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/CollectionModel.h"
#include "shell/service/IDerarService.h"

#include <cstring>

SynchroniseCollectionsCommand::SynchroniseCollectionsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , collections(locator.Resolve<CollectionModel>())
{
}

void SynchroniseCollectionsCommand::Execute()
{
    if (derar == nullptr || collections == nullptr)
        return;
    // The text must be exactly "ACTIVATED", case included; other text sets the flag to false
    // instead of leaving it as it was.
    for (const AppCollectionStatusDto& status : derar->GetCompletedCollections())
        collections->SetCollectionRewardActivated(static_cast<unsigned int>(status.GetItemId()),
                                                  std::strcmp(status.GetAvail(), "ACTIVATED") == 0);
}
