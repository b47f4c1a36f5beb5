/*
 * Collects the matches of a matched event in the pass model. They are added in the event's order
 * behind those already there; this command neither filters them nor empties the list.
 */
#include "switcher/controller/AddMatchesToPassModelCommand.h"

#include "genericswitcher/event/MatchedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/IPassModel.h"

AddMatchesToPassModelCommand::AddMatchesToPassModelCommand(Robotlegs::ServiceLocator& locator,
                                                           const GenericSwitcher::MatchedEvent& event)
    : Robotlegs::Command(locator), matches(event.GetMatches()), passModel(locator.Resolve<IPassModel>())
{
}

void AddMatchesToPassModelCommand::Execute()
{
    if (passModel == nullptr)
        return;
    for (const SP<GenericSwitcher::Match>& match : matches)
        passModel->GetMatches().PushBack(match);
}
