#pragma once
// Asks the game services for a full synchronisation with the backend.

#include "robotlegs/Command.h"

class IDerarService;

class SynchroniseWithServerCommand : public Robotlegs::Command
{
public:
    explicit SynchroniseWithServerCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IDerarService* derar;
};
