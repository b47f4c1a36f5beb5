#pragma once
// A communicator whose screen can be given the board's random seed.

class ISwitcherCommunicator
{
public:
    virtual ~ISwitcherCommunicator() {}

    virtual void SetSeed(unsigned int seed) = 0;
};
