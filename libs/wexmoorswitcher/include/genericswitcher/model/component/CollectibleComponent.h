#pragma once
// Marks an object that is collected when it reaches the bottom of the board.

#include "genericswitcher/entity/AbstractComponent.h"

namespace GenericSwitcher
{
class CollectibleComponent : public AbstractComponent
{
public:
    CollectibleComponent();
};
} // namespace GenericSwitcher
