#pragma once
// Marks a cell that is not part of the board and is drawn as a gap.

#include "genericswitcher/entity/AbstractComponent.h"

namespace GenericSwitcher
{
class EmptySpaceViewComponent : public AbstractComponent
{
public:
    EmptySpaceViewComponent();
};
} // namespace GenericSwitcher
