/*
 * Gives the listening communicators a summary of recent progression. The summary is built through
 * a helper that also resets the progression model, so it is requested once per run and shared.
 */
#include "shell/controller/NotifyCommunicatorsOfRecentProgressionCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/model/RecentProgression.h"
#include "shell/IRecentProgressionCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/RecentProgressionHelper.h"

NotifyCommunicatorsOfRecentProgressionCommand::NotifyCommunicatorsOfRecentProgressionCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), communicators(locator.Resolve<CommunicatorsModel>())
{
}

void NotifyCommunicatorsOfRecentProgressionCommand::Execute()
{
    if (communicators == nullptr)
        return;
    const CVector<IRecentProgressionCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<IRecentProgressionCommunicator>();
    // Must come before the helper call: with nobody listening, the reset would discard progress
    // that no one had received.
    if (listening.GetSize() == 0)
        return;
    RecentProgressionHelper helper(locator);
    const SP<RecentProgression> progression = helper.CreateRecentProgressionAndResetProgressionModel();
    // The receivers get the same object, not one each.
    for (IRecentProgressionCommunicator* communicator : listening)
        communicator->UpdateRecentProgression(progression);
}
