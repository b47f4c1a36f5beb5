/*
 * Supplies the part of the rules that depends on the moves left. A missing moves model means no
 * move is available.
 */
#include "switcher/model/rule/GrellGameRules.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "robotlegs/ServiceLocator.h"

GrellGameRules::GrellGameRules(Robotlegs::ServiceLocator& locator)
    : playerMovesModel(locator.Resolve<GenericSwitcher::PlayerMovesModel>())
{
    if (playerMovesModel == nullptr)
        CLog::Error("GrellGameRules: no moves model registered; no move is ever available");
}

GrellGameRules::~GrellGameRules() {}

bool GrellGameRules::IsMoveAvailable() const { return playerMovesModel != nullptr && playerMovesModel->HasMovesLeft(); }

// The base rules have no verdict of their own, so the list is empty.
CVector<SP<GenericSwitcher::GameResultEnum>> GrellGameRules::GetGameResults() const
{
    return CVector<SP<GenericSwitcher::GameResultEnum>>();
}
