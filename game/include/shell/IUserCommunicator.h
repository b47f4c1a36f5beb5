#pragma once
// A communicator whose screen needs the player's backend user id.

class IUserCommunicator
{
public:
    virtual ~IUserCommunicator() {}

    virtual void CoreIdUserRefresh(unsigned int coreUserId) = 0;
};
