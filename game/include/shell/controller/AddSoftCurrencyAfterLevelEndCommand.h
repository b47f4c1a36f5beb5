#pragma once
// Pays the soft currency of a won level for the stars reached, once per star: the output
// calculator gives nothing for stars already paid. It runs before the result is kept, and the
// payout carries the result, so that a run ended between the two keeps both.

#include "robotlegs/Command.h"

class IDerarService;
class ILevelOutputCalculator;

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class SwitcherEvent;
}

class AddSoftCurrencyAfterLevelEndCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    AddSoftCurrencyAfterLevelEndCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    ILevelOutputCalculator* outputs;
    const GenericSwitcher::SwitcherEvent& event;
};
