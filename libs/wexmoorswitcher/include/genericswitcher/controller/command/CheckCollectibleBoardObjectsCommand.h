#pragma once
// Before every drop, collects the collectibles that stand on a collection point, so that they
// leave the board instead of falling further.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class IBoardModel;

class CheckCollectibleBoardObjectsCommand : public Robotlegs::Command
{
public:
    explicit CheckCollectibleBoardObjectsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    // The cell's first collectible when the cell has a collection point; empty otherwise.
    static SP<BoardObjectFacet> AttemptGetDropDownItems(const CVector<SP<BoardObjectFacet>>& cell);

    IBoardModel* board;
};
} // namespace GenericSwitcher
