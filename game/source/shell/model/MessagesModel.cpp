/*
 * Keeps the list of messages, announces its changes and hands it to the storage. Adding and
 * removing dispatch the event first and store afterwards, while restoring only dispatches. The
 * model also gives out message ids, remembers soft currency marks by message id and runs a
 * repeating timer that asks for a new check.
 */
#include "shell/model/MessagesModel.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/event/MessagesModelEvent.h"
#include "shell/model/MessagesStorage.h"
#include "shell/model/settings/ProfileSettingsModel.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <limits>

namespace
{
unsigned long HashMessageId(long long id) { return static_cast<unsigned long>(id); }

// The storage is optional: without a settings model this gives null and StoreMessages does
// nothing.
MessagesStorage* FindStorage(Robotlegs::ServiceLocator& locator)
{
    ProfileSettingsModel* settings = locator.Resolve<ProfileSettingsModel>();
    return settings != nullptr ? &settings->GetMessagesStorage() : nullptr;
}
} // namespace

MessagesModel::MessagesModel(Robotlegs::ServiceLocator& locator) : MessagesModel(locator, FindStorage(locator)) {}

MessagesModel::MessagesModel(Robotlegs::ServiceLocator& locator, MessagesStorage* storage)
    : Robotlegs::Actor(locator)
    , storage(storage)
    , isProcessingMessages(false)
    , showMessagesViewWhenProcessingEnds(false)
    , hasNewMessages(false)
    , giveSoftCurrencyMarks(&HashMessageId, 20, true)
    , firstLookForMessages(true)
    , nextMessageId(0)
    , timerManager(nullptr)
{
}

// The timer's action points at this model, so the timer must not outlive it.
MessagesModel::~MessagesModel()
{
    if (timerManager != nullptr && messageCheckTimer)
        timerManager->RemoveTimer(messageCheckTimer);
}

SP<Message> MessagesModel::GetMessage(long long id) const
{
    for (const SP<Message>& message : messages)
    {
        if (message->GetId() == id)
            return message;
    }
    return SP<Message>();
}

void MessagesModel::AddMessage(const SP<Message>& message)
{
    messages.PushBack(message);
    Dispatch(MessagesModelEvent(MessagesModelEvent::MODEL_CHANGED));
    StoreMessages();
}

void MessagesModel::AddMessages(const CVector<SP<Message>>& list)
{
    // An empty list changes nothing, so it causes neither an event nor a save.
    if (list.GetSize() == 0)
        return;
    for (const SP<Message>& message : list)
        messages.PushBack(message);
    // One event and one save serve the whole list, where AddMessage would cause both for each
    // message.
    Dispatch(MessagesModelEvent(MessagesModelEvent::MODEL_CHANGED));
    StoreMessages();
}

void MessagesModel::RestoreMessages(const CVector<SP<Message>>& list)
{
    // Appends to what is already there and leaves the storage and nextMessageId as they are.
    for (const SP<Message>& message : list)
        messages.PushBack(message);
    Dispatch(MessagesModelEvent(MessagesModelEvent::MODEL_CHANGED));
}

void MessagesModel::RemoveMessageById(long long id)
{
    for (int i = messages.GetSize() - 1; i >= 0; --i)
    {
        if (messages[i]->GetId() == id)
        {
            // One message goes per call; should two share an id, it is the later one, since the
            // search runs from the end.
            messages.RemoveElement(i);
            Dispatch(MessagesModelEvent(MessagesModelEvent::MODEL_CHANGED));
            StoreMessages();
            return;
        }
    }
}

void MessagesModel::StoreMessages()
{
    // CreateNextMessageId does not store, so a newly given id reaches the storage with the next
    // change to the list.
    if (storage != nullptr)
        storage->StoreMessages(messages, nextMessageId);
}

void MessagesModel::MarkIfGiveLifeMessageShouldGiveSoftCurrency(long long id, bool giveSoftCurrency)
{
    giveSoftCurrencyMarks.Set(id, giveSoftCurrency);
}

bool MessagesModel::ShouldGiveLifeMessageGiveSoftCurrency(long long id) { return giveSoftCurrencyMarks[id]; }

// Tells whether a mark was set at all; one set to false counts too.
bool MessagesModel::IsMessageIdMarkedToGiveSoftCurrencyOrNot(long long id) const
{
    return giveSoftCurrencyMarks.Exists(id);
}

long long MessagesModel::CreateNextMessageId()
{
    // Going past the largest value would overflow, so counting starts again at 0 and the largest
    // value itself is not given out.
    if (nextMessageId == std::numeric_limits<long long>::max())
        nextMessageId = 0;
    return nextMessageId++;
}

void MessagesModel::ResetOrStartMessageCheckTimer(Flash::TimerManager& timers)
{
    // Once there is a timer, further calls neither restart its interval nor switch to another
    // manager.
    if (messageCheckTimer)
        return;
    // Kept for the destructor, which takes the timer out of this same manager; the manager must
    // therefore outlive the model.
    timerManager = &timers;
    messageCheckTimer = timers.CreateDelayedExecution(
        MESSAGE_CHECK_INTERVAL_SECONDS,
        [this]() { Dispatch(MessagesModelEvent(MessagesModelEvent::RECHECK_REQUIRED)); }, Flash::Timer::REPEAT_FOREVER);
}
