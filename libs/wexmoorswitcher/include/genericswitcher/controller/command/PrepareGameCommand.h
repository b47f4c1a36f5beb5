#pragma once
// Readies the level before its first move: the score, the moves and the item targets start
// afresh, and the board is made from the level's board state.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class IBoardModel;
class IBoardObjectFactory;
class IItemTargetProgressModel;
class ISwitcherLevel;
class PlayerMovesModel;
class ScoreModel;

class PrepareGameCommand : public Robotlegs::Command
{
public:
    explicit PrepareGameCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    // One object per entity id of every cell, in row-major cell order and list order; id 0
    // places nothing. The board then fills the rest itself.
    void PopulateBoardModelWithBoardState();

    ISwitcherLevel* level;
    IBoardObjectFactory* factory;
    IBoardModel* board;
    ScoreModel* score;
    PlayerMovesModel* playerMoves;
    IItemTargetProgressModel* itemTargetProgress;
};
} // namespace GenericSwitcher
