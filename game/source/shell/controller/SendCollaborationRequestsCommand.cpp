/*
 * Sends a collaboration request to the friends picked in the event, on behalf of the collaboration
 * the model holds as current, and then clears that choice.
 */
#include "shell/controller/SendCollaborationRequestsCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/event/FriendsSelectedEvent.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/service/IDerarService.h"

SendCollaborationRequestsCommand::SendCollaborationRequestsCommand(Robotlegs::ServiceLocator& locator,
                                                                   const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , collaborations(locator.Resolve<ICollaborationModel>())
    , event(static_cast<const FriendsSelectedEvent&>(event))
{
}

void SendCollaborationRequestsCommand::Execute()
{
    if (derar == nullptr || collaborations == nullptr)
        return;
    CVector<long long> userIds = event.userIds;
    derar->SendCollaborationRequest(static_cast<int>(collaborations->GetCurrentCollaborationId()), userIds);
    // Reset only once the send above has read the id; the other way round the request would carry
    // 0.
    collaborations->SetCurrentCollaborationId(0);
}
