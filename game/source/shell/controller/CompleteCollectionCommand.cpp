/*
 * Passes the id of a completed collection on to the service; without the service nothing happens.
 */
#include "shell/controller/CompleteCollectionCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/event/CollectionCompletedEvent.h"
#include "shell/service/IDerarService.h"

// The event must be a CollectionCompletedEvent, as the cast does not check it.
CompleteCollectionCommand::CompleteCollectionCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , collectionId(static_cast<const CollectionCompletedEvent&>(event).collectionId)
{
}

void CompleteCollectionCommand::Execute()
{
    if (derar != nullptr)
        derar->CompleteCollection(collectionId);
}
