/*
 * Passes the id of a completed collection on to the recent progression model, and does nothing if
 * the locator yields no such model.
 */
#include "shell/controller/UpdateRecentProgressionWithCompletedCollectionCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/event/CollectionCompletedEvent.h"
#include "shell/model/RecentProgressionModel.h"

// The cast is unchecked, so this command may only be run for a CollectionCompletedEvent.
UpdateRecentProgressionWithCompletedCollectionCommand::UpdateRecentProgressionWithCompletedCollectionCommand(
    Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , progression(locator.Resolve<RecentProgressionModel>())
    , event(static_cast<const CollectionCompletedEvent&>(event))
{
}

void UpdateRecentProgressionWithCompletedCollectionCommand::Execute()
{
    if (progression != nullptr)
        progression->AddRecentlyCompletedCollection(event.collectionId);
}
