#pragma once
// A booster effect applied at once, without choosing cells.

#include "genericswitcher/effect/IBoosterEffect.h"

namespace GenericSwitcher
{
class IInstantBoosterEffect : public IBoosterEffect
{
public:
    bool IsSelectable() const override { return false; }
    bool IsInstantEffect() const override { return true; }
};
} // namespace GenericSwitcher
