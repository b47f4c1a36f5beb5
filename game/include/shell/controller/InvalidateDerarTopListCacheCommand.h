#pragma once
// Drops the cached toplists of the levels up to the event's level.

#include "robotlegs/Command.h"

class IDerarService;

namespace Flash
{
class Event;
}

class ToplistInvalidateCacheEvent;

class InvalidateDerarTopListCacheCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    InvalidateDerarTopListCacheCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    const ToplistInvalidateCacheEvent& event;
};
