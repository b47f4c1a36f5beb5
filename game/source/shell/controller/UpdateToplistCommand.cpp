/*
 * Asks the backend service to update the toplists of the level named in the event, passing on the
 * event's choice about invalidating the cache.
 */
#include "shell/controller/UpdateToplistCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shell/service/IDerarService.h"

UpdateToplistCommand::UpdateToplistCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , event(static_cast<const UpdateToplistEvent&>(event))
{
}

void UpdateToplistCommand::Execute()
{
    if (derar == nullptr)
        return;
    // The service takes a list of levels, so the single id is wrapped in one.
    CVector<unsigned int> levelIds;
    levelIds.PushBack(event.GetLevelId());
    derar->UpdateLevelToplists(levelIds, event.GetInvalidateCache());
}
