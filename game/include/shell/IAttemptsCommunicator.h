#pragma once
// A communicator whose screen counts the failed attempts on the level.

class IAttemptsCommunicator
{
public:
    virtual ~IAttemptsCommunicator() {}

    virtual void UpdateNumberOfFailedAttempts(unsigned int numberOfFailedAttempts) = 0;
};
