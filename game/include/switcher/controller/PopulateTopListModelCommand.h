#pragma once
// At game preparation, the level's toplist is the one the shell started the level with (empty
// when it had none).

#include "robotlegs/Command.h"

class GrellSwitcherStartupParameters;
class ToplistModel;

class PopulateTopListModelCommand : public Robotlegs::Command
{
public:
    explicit PopulateTopListModelCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    GrellSwitcherStartupParameters* startupParameters;
    ToplistModel* toplistModel;
};
