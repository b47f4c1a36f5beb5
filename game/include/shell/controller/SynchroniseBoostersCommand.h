#pragma once
// Rebuilds the shell's boosters from the backend: the ordinary ones in backend order, then the
// time-refilled ones. Boosters without a description are skipped.

#include "robotlegs/Command.h"

class BoosterDescriptionsModel;
class BoostersModel;
class Clock;
class IDerarService;

class SynchroniseBoostersCommand : public Robotlegs::Command
{
public:
    explicit SynchroniseBoostersCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IDerarService* derar;
    BoostersModel* boosters;
    BoosterDescriptionsModel* descriptions;
    Clock* clock;
};
