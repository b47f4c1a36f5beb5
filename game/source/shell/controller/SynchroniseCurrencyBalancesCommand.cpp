/*
 * Copies the soft and hard currency balances from the backend into the currency model. The model
 * is given them as unsigned numbers, so the backend's balances are expected to be zero or more.
 */
#include "shell/controller/SynchroniseCurrencyBalancesCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/CurrencyModel.h"
#include "shell/service/IDerarService.h"

SynchroniseCurrencyBalancesCommand::SynchroniseCurrencyBalancesCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), derar(locator.Resolve<IDerarService>()), currencies(locator.Resolve<CurrencyModel>())
{
}

void SynchroniseCurrencyBalancesCommand::Execute()
{
    if (derar == nullptr || currencies == nullptr)
        return;
    currencies->SetSoftCurrencyBalance(static_cast<unsigned int>(derar->GetSoftCurrencyBalance()));
    currencies->SetHardCurrencyBalance(static_cast<unsigned int>(derar->GetHardCurrencyBalance()));
}
