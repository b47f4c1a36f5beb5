/*
 * Holds the number of moves left and the current move type, and announces the number after each
 * operation that sets it. Reset takes the number from the level, while FromJsonObject restores
 * both values from a saved state.
 */
#include "genericswitcher/model/PlayerMovesModel.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/PlayerMovesChangedEvent.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/util/JsonValueUtil.h"
#include "json/CJsonNode.h"
#include "robotlegs/ServiceLocator.h"

#include <climits>

namespace GenericSwitcher
{
PlayerMovesModel::PlayerMovesModel(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , level(locator.Resolve<ISwitcherLevel>())
    , numberOfMovesLeft(0)
    , currentMoveType(PlayerMoveEvent::NONE)
{
}

PlayerMovesModel::~PlayerMovesModel() {}

void PlayerMovesModel::DecreaseNumberOfMovesLeft()
{
    // At 0 the count stays put, but the event still goes out, so listeners may be told the same
    // number twice.
    if (numberOfMovesLeft != 0)
        --numberOfMovesLeft;
    AnnounceNumberOfMovesLeft();
}

void PlayerMovesModel::AddNumberOfMovesLeft(int amount)
{
    // Wraps instead of overflowing; no bound is set on purpose.
    numberOfMovesLeft =
        static_cast<int>(static_cast<unsigned int>(numberOfMovesLeft) + static_cast<unsigned int>(amount));
    AnnounceNumberOfMovesLeft();
}

void PlayerMovesModel::Reset()
{
    // Without a level the count becomes 0 and is still announced. The move type is left alone
    // either way.
    if (level == nullptr)
    {
        CLog::Error("PlayerMovesModel: no level to take the number of turns from");
        numberOfMovesLeft = 0;
    }
    else
    {
        const unsigned int turns = level->GetNumberOfTurns();
        // Capped because the count is signed: 3000000000 turns would become negative in the cast,
        // and give 2147483647 instead.
        numberOfMovesLeft = turns > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(turns);
    }
    AnnounceNumberOfMovesLeft();
}

void PlayerMovesModel::FromJsonObject(const Json::CJsonNode& node)
{
    numberOfMovesLeft = static_cast<int>(JsonValueUtil::GetIntegerOrZero(node, "numberOfMovesLeft"));
    currentMoveType = static_cast<int>(JsonValueUtil::GetIntegerOrZero(node, "currentPlayerMoveType"));
    // Sent after both fields are set, so a listener does not meet the old move type.
    AnnounceNumberOfMovesLeft();
}

void PlayerMovesModel::ToJsonObject(Json::CJsonNode& node) const
{
    node.AddObjectValue("numberOfMovesLeft", static_cast<long long>(numberOfMovesLeft));
    node.AddObjectValue("currentPlayerMoveType", static_cast<long long>(currentMoveType));
}

void PlayerMovesModel::AnnounceNumberOfMovesLeft()
{
    Dispatch(PlayerMovesChangedEvent(PlayerMovesChangedEvent::CHANGED, numberOfMovesLeft));
}
} // namespace GenericSwitcher
