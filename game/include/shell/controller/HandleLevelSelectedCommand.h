#pragma once
// A level chosen on the map: the bars go, then the level starts, or the player is asked for
// lives. A boss level starts only once its difficulty is chosen.

#include "robotlegs/Command.h"

class ILevelsModel;
class ILifeModel;

namespace Flash
{
class Event;
}

class HandleLevelSelectedCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    HandleLevelSelectedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    ILevelsModel* levels;
    ILifeModel* lives;
    unsigned int levelId;
};
