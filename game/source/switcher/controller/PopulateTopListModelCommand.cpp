/*
 * Gives the toplist model a toplist built from the startup parameters, or a default-constructed
 * one when they bring none, so the model is set either way.
 */
#include "switcher/controller/PopulateTopListModelCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/model/GrellSwitcherToplist.h"
#include "switcher/model/GrellSwitcherToplistDTO.h"
#include "switcher/model/ToplistModel.h"

PopulateTopListModelCommand::PopulateTopListModelCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , startupParameters(locator.Resolve<GrellSwitcherStartupParameters>())
    , toplistModel(locator.Resolve<ToplistModel>())
{
}

void PopulateTopListModelCommand::Execute()
{
    if (toplistModel == nullptr)
        return;
    // The toplist in the parameters may be null: HeadlessLevelHost starts its levels with a null
    // one.
    if (startupParameters != nullptr && startupParameters->GetToplist())
        toplistModel->SetToplist(SP<GrellSwitcherToplist>(new GrellSwitcherToplist(*startupParameters->GetToplist())));
    else
        toplistModel->SetToplist(SP<GrellSwitcherToplist>(new GrellSwitcherToplist()));
}
