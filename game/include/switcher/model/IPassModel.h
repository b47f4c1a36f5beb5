#pragma once
// The move under way as the game's rules see it: its kind, which pass of it is running, and the
// matches of that pass.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/event/PlayerMoveEvent.h"

namespace GenericSwitcher
{
class Match;
}

class IPassModel
{
public:
    virtual ~IPassModel() {}

    virtual GenericSwitcher::PlayerMoveEvent::EType GetCurrentPlayerMoveType() const = 0;
    virtual void IncreaseCurrentPass() = 0;
    // True during the first pass of the move.
    virtual bool IsFirstPass() const = 0;
    // A new move: no pass yet, no matches.
    virtual void Reset(GenericSwitcher::PlayerMoveEvent::EType moveType) = 0;

    virtual int GetCurrentPass() const = 0;
    // The matches of the current pass, in the order they were found.
    virtual CVector<SP<GenericSwitcher::Match>>& GetMatches() = 0;
};
