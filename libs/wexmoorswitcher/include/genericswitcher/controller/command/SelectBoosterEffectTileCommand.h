#pragma once
// The player tapped a cell while a booster is selected: each waiting effect that still needs a
// cell and accepts this one takes it; once none needs more, the booster is used.

#include "genericswitcher/entity/TileCoordinates.h"
#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class BoosterEffectTileClickedEvent;
class SwitcherBoostersModel;

class SelectBoosterEffectTileCommand : public Robotlegs::Command
{
public:
    SelectBoosterEffectTileCommand(Robotlegs::ServiceLocator& locator, const BoosterEffectTileClickedEvent& event);

    void Execute() override;

private:
    TileCoordinates tile;
    SwitcherBoostersModel* boostersModel;
};
} // namespace GenericSwitcher
