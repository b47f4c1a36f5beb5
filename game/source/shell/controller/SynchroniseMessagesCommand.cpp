/*
 * Turns a batch of raw backend messages into Message objects for the messages model. Only certain
 * types get through, and each of those is joined with its sender's name and picture and given a
 * new id. The finished messages are added in one call.
 */
#include "shell/controller/SynchroniseMessagesCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/event/MessagesModelEvent.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/MessageTypes.h"
#include "shell/model/MessagesModel.h"
#include "shell/service/IDerarService.h"

const CString SynchroniseMessagesCommand::MESSAGE_TYPES_TO_SHOW_TO_USER[3] = {
    CString("requestCollaboration"), CString("giveLife"), CString("requestLife")};
const CString SynchroniseMessagesCommand::GIVE_LIFE_TYPE("giveLife");

namespace
{
// Makes a null C string an empty one, so a message without some of its text can still be built.
CString Text(const char* text) { return CString(text != nullptr ? text : ""); }
} // namespace

SynchroniseMessagesCommand::SynchroniseMessagesCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , messages(locator.Resolve<MessagesModel>())
    , lives(locator.Resolve<ILifeModel>())
    , event(static_cast<const MessagesModelEvent&>(event))
{
}

// Entries are compared as beginnings, so a longer type that starts with "giveLife" is shown too.
bool SynchroniseMessagesCommand::IsTypeToShow(const char* type)
{
    for (const CString& entry : MESSAGE_TYPES_TO_SHOW_TO_USER)
    {
        if (MessageTypes::BeginsWith(type, entry))
            return true;
    }
    return false;
}

void SynchroniseMessagesCommand::Execute()
{
    if (derar == nullptr || messages == nullptr)
        return;
    // This flag depends on the types alone, not on the sender lookup below, and a batch with
    // nothing to show sets it to false.
    bool hasNew = false;
    for (const Vedozorari::CAppMessage& message : event.messages)
        hasNew = hasNew || IsTypeToShow(message.type);
    messages->SetHasNewMessages(hasNew);

    // The batch is kept whole, in one store: the backend handed it out and forgot it.
    CVector<SP<Message>> kept;
    for (const Vedozorari::CAppMessage& message : event.messages)
    {
        if (!IsTypeToShow(message.type))
            continue;
        const SP<Vedozorari::CAppSocialUser> user = derar->GetSocialUser(message.fromUserId);
        // The name and picture come from the sender, so a message whose sender is not found is
        // left out and uses up no id.
        if (!user)
            continue;
        const long long id = messages->CreateNextMessageId();
        kept.PushBack(SP<Message>(
            new Message(id, Text(message.type), user->name, Text(message.data), user->pictureUrl, message.fromUserId)));
        // An id that already has a mark keeps it. Otherwise the mark is true only for a give-life
        // message that comes in while lives are at their maximum; a missing life model gives
        // false.
        if (!messages->IsMessageIdMarkedToGiveSoftCurrencyOrNot(id))
            messages->MarkIfGiveLifeMessageShouldGiveSoftCurrency(
                id, MessageTypes::BeginsWith(message.type, GIVE_LIFE_TYPE) && lives != nullptr && lives->HasMaxLives());
    }
    messages->AddMessages(kept);
}
