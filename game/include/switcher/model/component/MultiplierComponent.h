#pragma once
// A factor on what a collected crop counts towards its item target; 1 until an effect changes it.

#include "genericswitcher/entity/AbstractComponent.h"

class MultiplierComponent : public GenericSwitcher::AbstractComponent
{
public:
    MultiplierComponent();

    int GetMultiplier() const { return multiplier; }
    void SetMultiplier(int value) { multiplier = value; }

private:
    int multiplier;
};
