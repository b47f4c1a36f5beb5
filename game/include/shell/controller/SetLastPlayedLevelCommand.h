#pragma once
// Remembers the level the player chose, for the map's focus and the placements of purchases.

#include "robotlegs/Command.h"

class ILevelsModel;

namespace Flash
{
class Event;
}

class SetLastPlayedLevelCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    SetLastPlayedLevelCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    ILevelsModel* levels;
    unsigned int levelId;
};
