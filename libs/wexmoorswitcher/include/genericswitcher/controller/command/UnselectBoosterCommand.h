#pragma once
// The player let go of the selected booster: its waiting effects forget their cells and the
// selection is dropped.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class BoosterSelectEvent;
class SwitcherBoostersModel;

class UnselectBoosterCommand : public Robotlegs::Command
{
public:
    UnselectBoosterCommand(Robotlegs::ServiceLocator& locator, const BoosterSelectEvent& event);

    // Announces UNSELECTED_IN_MODEL with the view's booster id.
    void Execute() override;

private:
    unsigned int boosterId;
    SwitcherBoostersModel* boostersModel;
};
} // namespace GenericSwitcher
