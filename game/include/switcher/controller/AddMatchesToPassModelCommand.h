#pragma once
// Keeps the matches of the current pass for the game's rules, in the order found.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class Match;
class MatchedEvent;
} // namespace GenericSwitcher

class IPassModel;

class AddMatchesToPassModelCommand : public Robotlegs::Command
{
public:
    AddMatchesToPassModelCommand(Robotlegs::ServiceLocator& locator, const GenericSwitcher::MatchedEvent& event);

    void Execute() override;

private:
    const CVector<SP<GenericSwitcher::Match>>& matches;
    IPassModel* passModel;
};
