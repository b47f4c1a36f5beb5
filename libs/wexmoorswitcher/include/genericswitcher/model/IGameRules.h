#pragma once
// The game's rules as the move engine asks them: after every move whether another may follow,
// and at the end whether the level was won and with which results.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

namespace GenericSwitcher
{
class GameResultEnum;

class IGameRules
{
public:
    virtual ~IGameRules() {}

    virtual bool HasMetAllRequirementsForLevel() const = 0;
    // False ends the level.
    virtual bool IsMoveAvailable() const = 0;
    virtual CVector<SP<GameResultEnum>> GetGameResults() const = 0;
};
} // namespace GenericSwitcher
