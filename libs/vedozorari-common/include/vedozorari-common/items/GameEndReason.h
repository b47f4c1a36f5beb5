#pragma once
// Why a game round ended, as the backend counts it: 0 finished with success.

namespace Vedozorari
{
typedef int GameEndReason;
const GameEndReason GAME_END_REASON_SUCCESS = 0;
} // namespace Vedozorari
