#pragma once
// Ends a valid swap once its passes are done: a board left without a possible swap is
// shuffled, and the move ends.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class IBoardModel;

class EndSwapItemsCommand : public Robotlegs::Command
{
public:
    explicit EndSwapItemsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IBoardModel* board;
};
} // namespace GenericSwitcher
