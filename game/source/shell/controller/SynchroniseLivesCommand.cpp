/*
 * Copies the number of lives, the maximum and the time to the next regeneration from the backend
 * into the life model. Without the backend the model keeps the values it had.
 */
#include "shell/controller/SynchroniseLivesCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/ILifeModel.h"
#include "shell/service/IDerarService.h"

SynchroniseLivesCommand::SynchroniseLivesCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), derar(locator.Resolve<IDerarService>()), lives(locator.Resolve<ILifeModel>())
{
}

void SynchroniseLivesCommand::Execute()
{
    if (derar == nullptr || lives == nullptr)
        return;
    lives->SetLives(static_cast<unsigned int>(derar->GetLives()));
    lives->SetMaxLives(static_cast<unsigned int>(derar->GetMaxLives()));
    lives->SetTimeToNextRegeneration(static_cast<float>(derar->GetTimeToNextRegeneration()));
}
