#pragma once
// A communicator whose screen shows a level's toplist of friends.

#include "core/base/SP.h"

namespace Derar
{
class AppToplistDto;
}

class IToplistCommunicator
{
public:
    virtual ~IToplistCommunicator() {}

    virtual void UpdateToplist(unsigned int levelId, const SP<Derar::AppToplistDto>& toplist) = 0;
};
