#pragma once
// A tap on a piece: selects it, unselects it, or, next to the selected piece, asks for the
// swap of the two. Locked pieces can be neither selected nor swapped.

#include "core/base/SP.h"
#include "robotlegs/Command.h"

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class IBoardModel;
class SwappableFacet;

class HandleSwapableClickedCommand : public Robotlegs::Command
{
public:
    HandleSwapableClickedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IBoardModel* board;
    SP<SwappableFacet> clicked;
};
} // namespace GenericSwitcher
