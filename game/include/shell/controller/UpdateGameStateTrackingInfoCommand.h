#pragma once
// Records whether the player is on the map or in a level.

#include "robotlegs/Command.h"

class GameStateTrackingModel;

namespace Flash
{
class Event;
}

class UpdateGameStateTrackingInfoCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    UpdateGameStateTrackingInfoCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    GameStateTrackingModel* model;
    bool toGame;
};
