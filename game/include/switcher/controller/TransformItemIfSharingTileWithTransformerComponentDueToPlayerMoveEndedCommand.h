#pragma once
// The tile-share transformation at the end of a valid swap or a booster move.

#include "switcher/controller/TransformItemIfSharingTileWithTransformerComponentCommand.h"

namespace GenericSwitcher
{
class PlayerMovesModel;
}

class TransformItemIfSharingTileWithTransformerComponentDueToPlayerMoveEndedCommand
    : public TransformItemIfSharingTileWithTransformerComponentCommand
{
public:
    explicit TransformItemIfSharingTileWithTransformerComponentDueToPlayerMoveEndedCommand(
        Robotlegs::ServiceLocator& locator);

    void Execute() override;
    bool IsValidMove() const;

private:
    GenericSwitcher::PlayerMovesModel* playerMovesModel;
};
