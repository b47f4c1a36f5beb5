#pragma once
// Gives the product model the packages that sell each currency.

#include "robotlegs/Command.h"

class ProductModel;

class SetupCurrencyProductPackagesCommand : public Robotlegs::Command
{
public:
    explicit SetupCurrencyProductPackagesCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    ProductModel* products;
};
