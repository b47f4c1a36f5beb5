#include "shell/controller/AcceptMessageCommand.h"

#include "core/base/CLog.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/model/ProductPlacement.h"
#include "shell/event/MessagesEvent.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/MessageTypes.h"
#include "shell/model/MessagesModel.h"
#include "shell/service/IDerarService.h"

#include <cstring>

const CString AcceptMessageCommand::REQUEST_LIFE_TYPE("requestLife");
const CString AcceptMessageCommand::GIVE_LIFE_TYPE("giveLife");
const CString AcceptMessageCommand::REQUEST_COLLABORATION_TYPE("requestCollaboration");

namespace
{
const int FIRST_COLLABORATION_ID = 1;
}

AcceptMessageCommand::AcceptMessageCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , messages(locator.Resolve<MessagesModel>())
    , lives(locator.Resolve<ILifeModel>())
    , levels(locator.Resolve<ILevelsModel>())
    , event(static_cast<const MessagesEvent&>(event))
{
}

void AcceptMessageCommand::Execute()
{
    if (derar == nullptr || messages == nullptr)
        return;
    const SP<Message> message = messages->GetMessage(event.messageId);
    if (!message)
    {
        // Accepted twice, or from a stale entry: nothing to act on.
        CLog::Warning("AcceptMessageCommand: no message %lld", event.messageId);
        return;
    }
    CVector<long long> sender;
    sender.PushBack(message->GetFromUserId());
    // What the message grants is kept (the lives saved, the coins in the currency ledger)
    // before the message leaves the kept list: a run killed in between keeps the message, never
    // loses the grant. The life sent back in thanks grants the player nothing and goes last.
    bool sendBack = false;
    if (MessageTypes::BeginsWith(message->GetType(), REQUEST_LIFE_TYPE))
    {
        derar->SendGiveLifeTo(sender);
    }
    else if (MessageTypes::BeginsWith(message->GetType(), GIVE_LIFE_TYPE))
    {
        if (lives != nullptr && lives->HasMaxLives())
        {
            const ProductPlacement placement(
                ProductPlacement::MSG, levels != nullptr ? static_cast<int>(levels->GetLastUnlockedLevelId()) : 0);
            derar->AddSoftCurrency(static_cast<int>(lives->GetSoftCurrencyAmountPerLife()), placement.GetText().Get());
        }
        else
        {
            derar->AddLives(1);
        }
        sendBack = derar->CanSendGiveLifeTo(message->GetFromUserId());
    }
    else if (MessageTypes::BeginsWith(message->GetType(), REQUEST_COLLABORATION_TYPE))
    {
        // The help answers the lock the request named; a request that names none helps the
        // first lock, as every request once did.
        int containerId = FIRST_COLLABORATION_ID;
        if (!MessageTypes::ParseCollaborationId(message->GetData().Get(), containerId))
        {
            // A stranger's data is not written out: its length says enough.
            const char* data = message->GetData().Get();
            CLog::Warning("AcceptMessageCommand: a help request from %lld names no lock (%zu bytes of data); helping "
                          "lock %d",
                          message->GetFromUserId(), data != nullptr ? std::strlen(data) : size_t(0),
                          FIRST_COLLABORATION_ID);
            containerId = FIRST_COLLABORATION_ID;
        }
        derar->SendResponseCollaboration(message->GetFromUserId(), containerId);
    }
    messages->RemoveMessageById(message->GetId());
    if (sendBack)
        derar->SendGiveLifeTo(sender);
}
