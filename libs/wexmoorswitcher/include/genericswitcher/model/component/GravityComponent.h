#pragma once
// Marks an object that falls.

#include "genericswitcher/entity/AbstractComponent.h"

namespace GenericSwitcher
{
class GravityComponent : public AbstractComponent
{
public:
    GravityComponent();
};
} // namespace GenericSwitcher
