#pragma once
// The plain rule for running passes outside the game: the passes end when the board has no
// match. The board is set once it is resolved, before the first pass.

#include "genericswitcher/model/IPassTerminator.h"
#include "genericswitcher/model/board/IBoardModel.h"

class NoMatchPassTerminator : public GenericSwitcher::IPassTerminator
{
public:
    void SetBoard(GenericSwitcher::IBoardModel* model) { board = model; }
    bool ShouldTerminatePass() override { return !board->HasMatches(); }

private:
    GenericSwitcher::IBoardModel* board = nullptr;
};
