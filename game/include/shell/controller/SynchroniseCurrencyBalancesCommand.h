/*
 * Holds the backend service as source and the currency model as target until Execute, with no
 * event data involved.
 */
#pragma once
// Copies the backend's balances, soft currency first.

#include "robotlegs/Command.h"

class CurrencyModel;
class IDerarService;

class SynchroniseCurrencyBalancesCommand : public Robotlegs::Command
{
public:
    explicit SynchroniseCurrencyBalancesCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IDerarService* derar;
    CurrencyModel* currencies;
};
