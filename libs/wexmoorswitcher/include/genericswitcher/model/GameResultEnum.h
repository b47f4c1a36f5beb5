#pragma once
// How a level ended. The values are shared constants, compared by identity; game rules and
// the end-of-game commands pass them around as SPs.

#include "core/base/SP.h"
#include "wexmoorcommon/utils/EnumBase.h"

namespace GenericSwitcher
{
class GameResultEnum : public WexmoorCommon::EnumBase<GameResultEnum>
{
public:
    static const SP<GameResultEnum> FINISHED_SUCCESS;
    static const SP<GameResultEnum> FINISHED_FAILURE_REASON_LOW_SCORE;
    static const SP<GameResultEnum> FINISHED_FAILURE_REASON_UNCOLLECTED_INGREDIENTS;
    static const SP<GameResultEnum> FINISHED_FAILURE_REASON_NOT_ENOUGH_STARS;
    static const SP<GameResultEnum> FINISHED_FAILURE_REASON_SHUFFLE_FAILED;
    static const SP<GameResultEnum> FINISHED_FAILURE_REASON_BOARD_CREATION_FAILED;
    static const SP<GameResultEnum> FINISHED_FAILURE_REASON_QUIT;
    static const SP<GameResultEnum> FINISHED_FAILURE_REASON_UNCLEARED_ITEMS;

    ~GameResultEnum() {}

private:
    explicit GameResultEnum(const char* name) : WexmoorCommon::EnumBase<GameResultEnum>(name) {}
};
} // namespace GenericSwitcher
