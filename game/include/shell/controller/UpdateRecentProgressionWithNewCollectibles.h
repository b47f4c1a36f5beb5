#pragma once
// Records that the backend has new collectibles for the player.

#include "robotlegs/Command.h"

class RecentProgressionModel;

class UpdateRecentProgressionWithNewCollectibles : public Robotlegs::Command
{
public:
    explicit UpdateRecentProgressionWithNewCollectibles(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    RecentProgressionModel* progression;
};
