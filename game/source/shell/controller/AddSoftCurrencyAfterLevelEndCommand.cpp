/*
 * Pays the soft currency for a won level. Execute asks the calculator for the level's amounts,
 * picks the one for the stars reached and passes it to the service with the level, the score and a
 * placement text built from the level id.
 */
#include "shell/controller/AddSoftCurrencyAfterLevelEndCommand.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/model/ProductPlacement.h"
#include "shell/model/ILevelOutputCalculator.h"
#include "shell/service/IDerarService.h"

AddSoftCurrencyAfterLevelEndCommand::AddSoftCurrencyAfterLevelEndCommand(Robotlegs::ServiceLocator& locator,
                                                                         const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , outputs(locator.Resolve<ILevelOutputCalculator>())
    , event(static_cast<const GenericSwitcher::SwitcherEvent&>(event))
{
}

void AddSoftCurrencyAfterLevelEndCommand::Execute()
{
    if (derar == nullptr || outputs == nullptr)
        return;
    const CVector<unsigned int> amounts = outputs->CalculateOutputs(event.levelId);
    // No star, or more stars than amounts: there is no amount to read.
    if (event.numberOfStars == 0 || event.numberOfStars > static_cast<unsigned int>(amounts.GetSize()))
    {
        CLog::Error("AddSoftCurrencyAfterLevelEndCommand: level %u won with %u stars of %d amounts; nothing is paid",
                    event.levelId, event.numberOfStars, amounts.GetSize());
        return;
    }
    // Amounts are ordered by stars, starting at one star: three stars read index 2. The check
    // above keeps the index between 0 and size - 1.
    const unsigned int amount = amounts[static_cast<int>(event.numberOfStars) - 1];
    // The amount is unsigned, so this catches exactly zero: there is nothing to pay, and that is
    // not logged as an error.
    if (amount < 1)
        return;
    const ProductPlacement placement(ProductPlacement::POST, static_cast<int>(event.levelId));
    derar->AddSoftCurrencyForLevelResult(static_cast<int>(amount), placement.GetText().Get(), event.levelId,
                                         event.score);
}
