/*
 * Tells a win from a loss by the event type and bundles the level's id, score, stars and result
 * object.
 */
#pragma once
// The level was won or lost, with what the shell records of it.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class GameResultEnum;

class SwitcherEvent : public Flash::Event
{
public:
    static constexpr CStringId LEVEL_COMPLETED{"GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED"};
    static constexpr CStringId LEVEL_FAILED{"GenericSwitcher::SwitcherEvent::LEVEL_FAILED"};

    SwitcherEvent(const CStringId& type, unsigned int levelId, unsigned int score, unsigned int numberOfStars,
                  const SP<GameResultEnum>& result)
        : Flash::Event(type), levelId(levelId), score(score), numberOfStars(numberOfStars), result(result)
    {
    }

    unsigned int levelId;
    // Unsigned, unlike the int in ScoreUpdatedEvent: a negative score passed in would wrap to a
    // huge one.
    unsigned int score;
    unsigned int numberOfStars;
    // Shared through the SP, while the numbers above are copies.
    SP<GameResultEnum> result;
};
} // namespace GenericSwitcher
