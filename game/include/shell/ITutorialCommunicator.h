#pragma once
// A communicator whose screen hears when the last running lesson has ended (the map plays on what
// it held back for the lesson).

class ITutorialCommunicator
{
public:
    virtual ~ITutorialCommunicator() {}

    virtual void TutorialDeactivated() = 0;
};
