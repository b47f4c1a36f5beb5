#pragma once
// The steal phase at the end of every move; when it is done, STEALS_DONE lets the end-of-move
// commands run. Only a valid swap leads to steals; other moves neither make nor age creatures.

#include "genericswitcher/event/PlayerMoveEvent.h"
#include "robotlegs/AsyncCommand.h"
#include "switcher/util/StealHelper.h"

#include <optional>

class PerformStealsCommand : public Robotlegs::AsyncCommand
{
public:
    PerformStealsCommand(Robotlegs::ServiceLocator& locator, const GenericSwitcher::PlayerMoveEvent& event,
                         Robotlegs::AsyncCommandManager::AsyncCreationToken& token);

    void Execute() override;
    void Update() override;
    void OnCommandComplete() override;

private:
    void OnStealHelperComplete();

    GenericSwitcher::PlayerMoveEvent::EType moveType;
    // In place, told of its end by a callback: the command is made for every move.
    std::optional<StealHelper> stealHelper;
};
