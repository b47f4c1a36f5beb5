#pragma once
// At game preparation, the attempts on the same life start from the shell's count.

#include "robotlegs/Command.h"

class GrellSwitcherStartupParameters;
class SwitcherAttemptsModel;

class SetNumberOfFailedAttemptsCommand : public Robotlegs::Command
{
public:
    explicit SetNumberOfFailedAttemptsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    GrellSwitcherStartupParameters* startupParameters;
    SwitcherAttemptsModel* attemptsModel;
};
