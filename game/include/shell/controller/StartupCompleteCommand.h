#pragma once
// Announces that the shell's data is in place.

#include "robotlegs/Command.h"

class StartupCompleteCommand : public Robotlegs::Command
{
public:
    explicit StartupCompleteCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;
};
