/*
 * Applies incoming messages of two kinds without asking the player: help from a friend for a
 * collaboration, and time lock unlocks. Execute filters the batch through IsAutoAcceptType and
 * passes each match to Apply, which checks the collaboration id and the sender before it calls the
 * service. Messages that fail one of these checks are logged and dropped.
 */
#include "shell/controller/AutoAcceptMessagesCommand.h"

#include "core/base/CLog.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/event/MessagesModelEvent.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/model/MessageTypes.h"
#include "shell/service/IDerarService.h"

const CString AutoAcceptMessagesCommand::SEND_COLLABORATION_TYPE("sendCollaboration");
const CString AutoAcceptMessagesCommand::TIME_LOCK_TYPE("a2u_timelock");
// Copies the two strings above, so it must stay below them: statics in one source file are
// initialised in the order they are defined.
const CString AutoAcceptMessagesCommand::MESSAGE_TYPES_TO_AUTO_ACCEPT[2] = {SEND_COLLABORATION_TYPE, TIME_LOCK_TYPE};

AutoAcceptMessagesCommand::AutoAcceptMessagesCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , collaborations(locator.Resolve<ICollaborationModel>())
    , event(static_cast<const MessagesModelEvent&>(event))
{
}

// Matches by prefix, so a type that continues after one of the entries is accepted too.
bool AutoAcceptMessagesCommand::IsAutoAcceptType(const char* type)
{
    for (const CString& entry : MESSAGE_TYPES_TO_AUTO_ACCEPT)
    {
        if (MessageTypes::BeginsWith(type, entry))
            return true;
    }
    return false;
}

void AutoAcceptMessagesCommand::Execute()
{
    if (derar == nullptr)
        return;
    const CVector<Vedozorari::CAppMessage>& batch = event.messages;
    // Runs from the last message to the first, so the one at the end of the batch is applied
    // first.
    for (int i = batch.GetSize() - 1; i >= 0; --i)
    {
        if (IsAutoAcceptType(batch[i].type))
            Apply(batch[i]);
    }
}

bool AutoAcceptMessagesCommand::IsFriend(long long userId) const
{
    // An id of zero or below is no user's, so the friend list is not fetched for it.
    if (userId <= 0)
        return false;
    const CVector<Vedozorari::CAppSocialUser> friends = derar->GetFriends();
    for (const Vedozorari::CAppSocialUser& user : friends)
    {
        if (user.userId == userId)
            return true;
    }
    return false;
}

// The log names the kind and the sender, never the type or data as sent: both are a stranger's.
void AutoAcceptMessagesCommand::Apply(const Vedozorari::CAppMessage& message)
{
    const bool help = MessageTypes::BeginsWith(message.type, SEND_COLLABORATION_TYPE);
    // Execute lets only the two kinds through, so whatever is not help is a time lock.
    const char* kind = help ? SEND_COLLABORATION_TYPE.Get() : TIME_LOCK_TYPE.Get();
    int collaborationId = 0;
    if (!MessageTypes::ParseCollaborationId(message.data, collaborationId) || collaborations == nullptr ||
        !collaborations->GetCollaboration(collaborationId))
    {
        CLog::Warning("AutoAcceptMessagesCommand: dropped a %s message from %lld: no known collaboration", kind,
                      message.fromUserId);
        return;
    }
    if (help)
    {
        if (!IsFriend(message.fromUserId))
        {
            CLog::Warning("AutoAcceptMessagesCommand: dropped a %s message from %lld: not a friend", kind,
                          message.fromUserId);
            return;
        }
        // A friend who has already helped, or a collaboration with no free slot, ends here with no
        // call and no warning.
        if (!derar->HasFriendHelpedForCollaboration(collaborationId, message.fromUserId) &&
            derar->GetNumberOfUnfilledSlotsForCollaboration(static_cast<unsigned int>(collaborationId)) != 0)
            derar->AddFriendCollaboration(collaborationId, message.fromUserId);
        return;
    }
    // Unlocks come from the backend itself, which sends as no user.
    if (message.fromUserId > 0)
    {
        CLog::Warning("AutoAcceptMessagesCommand: dropped a %s message from %lld: not from the backend", kind,
                      message.fromUserId);
        return;
    }
    derar->AddPurchasedCollaboration(static_cast<unsigned int>(collaborationId));
}
