/*
 * Gives the currency model the signs for pounds, dollars and euros, keyed by currency code.
 */
#include "shell/controller/SetupCurrencySymbolMappingsCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/CurrencyModel.h"

SetupCurrencySymbolMappingsCommand::SetupCurrencySymbolMappingsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), currencies(locator.Resolve<CurrencyModel>())
{
}

void SetupCurrencySymbolMappingsCommand::Execute()
{
    if (currencies == nullptr)
        return;
    // The pound and euro signs are spelled out as UTF-8 bytes, so they don't depend on this
    // source's encoding.
    currencies->SetCurrencySymbol(CStringId("GBP"), "\xC2\xA3");
    currencies->SetCurrencySymbol(CStringId("USD"), "$");
    currencies->SetCurrencySymbol(CStringId("EUR"), "\xE2\x82\xAC");
}
