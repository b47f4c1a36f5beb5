#pragma once
// A communicator whose screen pauses its own input while a tutorial runs.

class ITutorialCommunicator
{
public:
    virtual ~ITutorialCommunicator() {}

    virtual void TutorialActivated() = 0;
    virtual void TutorialDeactivated() = 0;
};
