#pragma once
// Starts the game services; their initialisation-complete event is handled before this returns.

#include "robotlegs/Command.h"

class IDerarService;

class InitialiseDerarCommand : public Robotlegs::Command
{
public:
    explicit InitialiseDerarCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IDerarService* derar;
};
