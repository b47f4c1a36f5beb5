#pragma once
// Why the board made the level unplayable (a failed shuffle, a board that could not be made).
// A level with a reason here has ended and starts no further turn.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

namespace GenericSwitcher
{
class GameResultEnum;

class IGameFailureResults
{
public:
    virtual ~IGameFailureResults() {}

    // A copy, in the order the reasons arose.
    virtual CVector<SP<GameResultEnum>> GetGameFailureResults() const = 0;
    virtual void AppendGameFailureResult(const SP<GameResultEnum>& result) = 0;
};
} // namespace GenericSwitcher
