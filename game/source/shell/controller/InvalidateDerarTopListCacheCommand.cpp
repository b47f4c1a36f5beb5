/*
 * Drops the cached toplists up to the level named in the event, leaving the range itself to the
 * service.
 */
#include "shell/controller/InvalidateDerarTopListCacheCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shell/service/IDerarService.h"

// The unchecked cast requires a ToplistInvalidateCacheEvent.
InvalidateDerarTopListCacheCommand::InvalidateDerarTopListCacheCommand(Robotlegs::ServiceLocator& locator,
                                                                       const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , event(static_cast<const ToplistInvalidateCacheEvent&>(event))
{
}

void InvalidateDerarTopListCacheCommand::Execute()
{
    if (derar != nullptr)
        derar->InvalidateLevelTopListsUpTo(event.GetLevelId());
}
