#pragma once
// Ends the level at once after a board that could not be made, recording the reason.

#include "robotlegs/Command.h"

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class IGameFailureResults;

class HandleBoardCreationFailedCommand : public Robotlegs::Command
{
public:
    // The event is not read.
    HandleBoardCreationFailedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IGameFailureResults* failureResults;
};
} // namespace GenericSwitcher
