#pragma once
// Copies the backend's lives and the time to the next one.

#include "robotlegs/Command.h"

class IDerarService;
class ILifeModel;

class SynchroniseLivesCommand : public Robotlegs::Command
{
public:
    explicit SynchroniseLivesCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IDerarService* derar;
    ILifeModel* lives;
};
