#pragma once
// The steal phase at the end of every move; when it is done, STEALS_DONE lets the end-of-move
// commands run. Only a valid swap can lead to steals.

#include "genericswitcher/event/PlayerMoveEvent.h"
#include "robotlegs/AsyncCommand.h"

class PerformStealsCommand : public Robotlegs::AsyncCommand
{
public:
    PerformStealsCommand(Robotlegs::ServiceLocator& locator, const GenericSwitcher::PlayerMoveEvent& event,
                         Robotlegs::AsyncCommandManager::AsyncCreationToken& token);

    void Execute() override;
    void Update() override;
    void OnCommandComplete() override;

private:
    GenericSwitcher::PlayerMoveEvent::EType moveType;
};
