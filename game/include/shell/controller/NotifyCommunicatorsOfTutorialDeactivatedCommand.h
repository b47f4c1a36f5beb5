#pragma once
// Tells the screens that listen that a tutorial ended, so that they pause or resume their own input.
// Lessons overlap (the steps of one group, a lesson waiting for another's end): the screens hear
// the end only when no other lesson still runs.

#include "robotlegs/Command.h"

class CommunicatorsModel;
class ITutorial;
class TutorialModel;

namespace Flash
{
class Event;
}

class NotifyCommunicatorsOfTutorialDeactivatedCommand : public Robotlegs::Command
{
public:
    NotifyCommunicatorsOfTutorialDeactivatedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    CommunicatorsModel* communicatorsModel;
    TutorialModel* tutorialModel;
    // The tutorial that ended; it may still count itself as running while it says so.
    const ITutorial* ended;
};
