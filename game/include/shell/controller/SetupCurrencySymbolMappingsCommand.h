#pragma once
// Enters the symbols of the currencies the store shows prices in.

#include "robotlegs/Command.h"

class CurrencyModel;

class SetupCurrencySymbolMappingsCommand : public Robotlegs::Command
{
public:
    explicit SetupCurrencySymbolMappingsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    CurrencyModel* currencies;
};
