#pragma once
// Counts failed attempts per level: starting another level than the last one begins a new count.

#include "robotlegs/Command.h"

class AttemptsModel;

namespace Flash
{
class Event;
}

class UpdateLastLevelAttemptedCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    UpdateLastLevelAttemptedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    AttemptsModel* attempts;
    unsigned int levelId;
};
