#pragma once
// Tells the game services how a round of a level ended: a lost round scores nothing.

#include "core/base/SP.h"
#include "robotlegs/Command.h"
#include "vedozorari-common/items/GameEndReason.h"

class IDerarService;
class ILevelsModel;

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class GameResultEnum;
class SwitcherEvent;
} // namespace GenericSwitcher

class NotifyDerarGameEndedCommand : public Robotlegs::Command
{
public:
    // The event (a won or lost level) is valid only while the command runs.
    NotifyDerarGameEndedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

    // The reason the game services are given for a result.
    static Vedozorari::GameEndReason GetEndReason(const SP<GenericSwitcher::GameResultEnum>& result);

private:
    IDerarService* derar;
    ILevelsModel* levels;
    const GenericSwitcher::SwitcherEvent& event;
};
