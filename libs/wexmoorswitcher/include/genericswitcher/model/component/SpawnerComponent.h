#pragma once
// Marks a cell where new objects enter the board.

#include "genericswitcher/entity/AbstractComponent.h"

namespace GenericSwitcher
{
class SpawnerComponent : public AbstractComponent
{
public:
    SpawnerComponent();
};
} // namespace GenericSwitcher
