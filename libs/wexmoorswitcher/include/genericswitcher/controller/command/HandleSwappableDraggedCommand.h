#pragma once
// A drag from the selected piece: asks for its swap with the neighbour in the drag's
// direction, when that cell is on the board and its piece is not locked.

#include "genericswitcher/event/SwappableDraggedEvent.h"
#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class IBoardModel;

class HandleSwappableDraggedCommand : public Robotlegs::Command
{
public:
    HandleSwappableDraggedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IBoardModel* board;
    const SwappableDraggedEvent& event;
};
} // namespace GenericSwitcher
