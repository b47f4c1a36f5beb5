#pragma once
// Closing the no-lives dialog with its button leaves the level for the map.

#include "robotlegs/Command.h"

class HandleNoLivesDialogClosedByClickingButtonCommand : public Robotlegs::Command
{
public:
    explicit HandleNoLivesDialogClosedByClickingButtonCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
};
