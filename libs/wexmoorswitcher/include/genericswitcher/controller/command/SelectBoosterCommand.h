#pragma once
// The player chose a booster in the panel: a booster that needs cells becomes the selection,
// with its effects waiting for taps; any other booster is used at once.

#include "core/base/SP.h"
#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class BoosterSelectEvent;
class SwitcherBooster;
class SwitcherBoostersModel;

class SelectBoosterCommand : public Robotlegs::Command
{
public:
    SelectBoosterCommand(Robotlegs::ServiceLocator& locator, const BoosterSelectEvent& event);

    // An id the model does not know is logged and changes nothing.
    void Execute() override;

    // The booster's selectable effects, in class-name order, become the model's waiting effects.
    void CreateSelectableBoosterEffects(const SP<SwitcherBooster>& booster);

private:
    unsigned int boosterId;
    SwitcherBoostersModel* boostersModel;
};
} // namespace GenericSwitcher
