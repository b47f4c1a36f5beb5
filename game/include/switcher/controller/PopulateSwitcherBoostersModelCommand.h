#pragma once
// At game preparation, the level's boosters are those the shell started the level with, each
// making its effects through the level's booster-effect registry.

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

private:
    GenericSwitcher::SwitcherStartupParameters* startupParameters;
    GenericSwitcher::SwitcherBoostersModel* boostersModel;
};
