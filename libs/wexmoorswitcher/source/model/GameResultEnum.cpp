/*
 * Defines the possible game results as shared objects, one for success and the others each naming
 * a reason for failure. They are allocated during dynamic initialization, whose order between
 * source files is not fixed, so a static initializer elsewhere must not rely on them. Holding each
 * in a constant SP keeps it alive until the statics are destroyed, and code can share that one
 * object instead of making its own.
 */
#include "genericswitcher/model/GameResultEnum.h"

namespace GenericSwitcher
{
// Made in this order when the program starts.
const SP<GameResultEnum> GameResultEnum::FINISHED_SUCCESS(new GameResultEnum("finished_success"));
const SP<GameResultEnum>
    GameResultEnum::FINISHED_FAILURE_REASON_LOW_SCORE(new GameResultEnum("finished_failure_reason_low_score"));
const SP<GameResultEnum> GameResultEnum::FINISHED_FAILURE_REASON_UNCOLLECTED_INGREDIENTS(
    new GameResultEnum("finished_failure_reason_uncollected_ingredients"));
const SP<GameResultEnum> GameResultEnum::FINISHED_FAILURE_REASON_NOT_ENOUGH_STARS(
    new GameResultEnum("finished_failure_reason_not_enough_stars"));
const SP<GameResultEnum> GameResultEnum::FINISHED_FAILURE_REASON_SHUFFLE_FAILED(
    new GameResultEnum("finished_failure_reason_shuffle_failed"));
const SP<GameResultEnum> GameResultEnum::FINISHED_FAILURE_REASON_BOARD_CREATION_FAILED(
    new GameResultEnum("finished_failure_reason_board_creation_failed"));
const SP<GameResultEnum>
    GameResultEnum::FINISHED_FAILURE_REASON_QUIT(new GameResultEnum("finished_failure_reason_quit"));
const SP<GameResultEnum> GameResultEnum::FINISHED_FAILURE_REASON_UNCLEARED_ITEMS(
    new GameResultEnum("finished_failure_reason_uncleared_items"));
} // namespace GenericSwitcher
