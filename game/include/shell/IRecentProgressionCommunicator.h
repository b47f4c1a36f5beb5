#pragma once
// A communicator whose screen plays back what happened since it was last shown.

#include "core/base/SP.h"

class RecentProgression;

class IRecentProgressionCommunicator
{
public:
    virtual ~IRecentProgressionCommunicator() {}

    virtual void UpdateRecentProgression(const SP<RecentProgression>& recentProgression) = 0;
};
