#pragma once
// The game's record of the move under way; reset when a move starts, counted on each pass.

#include "switcher/model/IPassModel.h"

class PassModel : public IPassModel
{
public:
    PassModel();

    GenericSwitcher::PlayerMoveEvent::EType GetCurrentPlayerMoveType() const override { return currentMoveType; }
    void IncreaseCurrentPass() override { ++currentPass; }
    bool IsFirstPass() const override { return currentPass == 1; }
    void Reset(GenericSwitcher::PlayerMoveEvent::EType moveType) override;

    int GetCurrentPass() const override { return currentPass; }
    CVector<SP<GenericSwitcher::Match>>& GetMatches() override { return matches; }

private:
    int currentPass;
    GenericSwitcher::PlayerMoveEvent::EType currentMoveType;
    CVector<SP<GenericSwitcher::Match>> matches;
};
