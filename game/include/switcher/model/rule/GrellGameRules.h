#pragma once
// The common base of the game's rules: a move is available while moves are left; the derived
// rules decide when a level is won.

#include "genericswitcher/model/IGameRules.h"

namespace GenericSwitcher
{
class PlayerMovesModel;
}

namespace Robotlegs
{
class ServiceLocator;
}

class GrellGameRules : public GenericSwitcher::IGameRules
{
public:
    // Takes the moves model from the locator.
    explicit GrellGameRules(Robotlegs::ServiceLocator& locator);
    ~GrellGameRules() override;

    bool HasMetAllRequirementsForLevel() const override { return false; }
    bool IsMoveAvailable() const override;
    CVector<SP<GenericSwitcher::GameResultEnum>> GetGameResults() const override;

protected:
    GenericSwitcher::PlayerMovesModel* playerMovesModel;
};
