#pragma once
// At game preparation, the level's boosters are those the shell started the level with, each
// making its effects through the level's booster-effect registry.

#include "genericswitcher/model/SwitcherBooster.h"
#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class SwitcherStartupParameters;
class SwitcherBoostersModel;
} // namespace GenericSwitcher

class PopulateSwitcherBoostersModelCommand : public Robotlegs::Command
{
public:
    explicit PopulateSwitcherBoostersModelCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

    // The game's seven booster effects, each made with the locator for one use.
    static void RegisterBoosterEffects(GenericSwitcher::SwitcherBooster::EffectMapping& mapping,
                                       Robotlegs::ServiceLocator& locator);

private:
    GenericSwitcher::SwitcherStartupParameters* startupParameters;
    GenericSwitcher::SwitcherBoostersModel* boostersModel;
};
