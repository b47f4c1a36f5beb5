#include "switcher/controller/PopulateSwitcherBoostersModelCommand.h"

#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/SwitcherStartupParameters.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/GrellSwitcherBooster.h"

PopulateSwitcherBoostersModelCommand::PopulateSwitcherBoostersModelCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , startupParameters(locator.Resolve<GenericSwitcher::SwitcherStartupParameters>())
    , boostersModel(locator.Resolve<GenericSwitcher::SwitcherBoostersModel>())
{
}

void PopulateSwitcherBoostersModelCommand::Execute()
{
    GenericSwitcher::SwitcherBooster::EffectMapping* effects =
        locator.Resolve<GenericSwitcher::SwitcherBooster::EffectMapping>();
    if (startupParameters == nullptr || boostersModel == nullptr || effects == nullptr)
        return;
    const CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& boosters = startupParameters->GetBoosters();
    for (int i = 0; i < boosters.GetSize(); ++i)
    {
        if (boosters[i])
            boostersModel->AddBooster(
                SP<GenericSwitcher::SwitcherBooster>(new GrellSwitcherBooster(*boosters[i], *effects)));
    }
}
