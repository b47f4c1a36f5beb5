/*
 * Passes a context event on to the module's communication object, unchanged and at once; without a
 * registered communication the event is dropped.
 */
#include "mainmenu/controller/ForwardEventCommand.h"

#include "mainmenu/MainMenuCommunication.h"
#include "robotlegs/ServiceLocator.h"

ForwardEventCommand::ForwardEventCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator), communication(locator.Resolve<MainMenuCommunication>()), event(event)
{
}

void ForwardEventCommand::Execute()
{
    if (communication != nullptr)
        communication->DispatchEvent(event);
}
