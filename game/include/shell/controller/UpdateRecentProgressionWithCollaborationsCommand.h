#pragma once
// Records a collaboration whose slots the backend reports all filled while the shell's copy was
// not yet full.

#include "robotlegs/Command.h"

class ICollaborationModel;
class IDerarService;
class RecentProgressionModel;

namespace Flash
{
class Event;
}

class DerarServiceCollaborationEvent;

class UpdateRecentProgressionWithCollaborationsCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    UpdateRecentProgressionWithCollaborationsCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    ICollaborationModel* collaborations;
    IDerarService* derar;
    RecentProgressionModel* progression;
    const DerarServiceCollaborationEvent& event;
};
