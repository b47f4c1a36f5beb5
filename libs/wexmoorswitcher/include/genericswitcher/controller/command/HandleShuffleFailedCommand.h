#pragma once
// Ends the level at once after a failed shuffle, recording the reason.

#include "robotlegs/Command.h"

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class IGameFailureResults;

class HandleShuffleFailedCommand : public Robotlegs::Command
{
public:
    // The event is not read.
    HandleShuffleFailedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IGameFailureResults* failureResults;
};
} // namespace GenericSwitcher
