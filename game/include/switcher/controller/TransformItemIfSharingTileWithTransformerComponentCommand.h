#pragma once
// Pieces that share a cell with a bonus-quantity modifier that is also a transformer turn into
// what the transformer makes of them. A board without modifiers is left alone.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class IBoardModel;
class TransformBoardObjectDueToTileShareHelper;
} // namespace GenericSwitcher

class TransformItemIfSharingTileWithTransformerComponentCommand : public Robotlegs::Command
{
public:
    explicit TransformItemIfSharingTileWithTransformerComponentCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    GenericSwitcher::IBoardModel* board;
    GenericSwitcher::TransformBoardObjectDueToTileShareHelper* transformHelper;
};
