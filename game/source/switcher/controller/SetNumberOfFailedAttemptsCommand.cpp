/*
 * Copies the number of attempts from the startup parameters into the attempts model, which stays
 * as it is when the parameters are missing. For a headless level the number comes from
 * HeadlessLevelHost::Build.
 */
#include "switcher/controller/SetNumberOfFailedAttemptsCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/model/SwitcherAttemptsModel.h"

SetNumberOfFailedAttemptsCommand::SetNumberOfFailedAttemptsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , startupParameters(locator.Resolve<GrellSwitcherStartupParameters>())
    , attemptsModel(locator.Resolve<SwitcherAttemptsModel>())
{
}

void SetNumberOfFailedAttemptsCommand::Execute()
{
    if (startupParameters != nullptr && attemptsModel != nullptr)
        attemptsModel->SetAttemptsOnSameLife(startupParameters->GetServiceLocatorParameters().numberOfAttempts);
}
