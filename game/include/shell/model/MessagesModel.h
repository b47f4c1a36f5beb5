#pragma once
// The messages the player has not dealt with, for the message centre, with the flags of a
// processing pass, the per-message mark whether accepting a life also pays soft currency, the
// shell's message ids and the timer that asks for a new look at the backend's messages.

#include "core/base/SP.h"
#include "core/containers/CHashMap.h"
#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"
#include "shell/model/Message.h"

class MessagesStorage;

namespace Flash
{
class Timer;
class TimerManager;
} // namespace Flash

class MessagesModel : public Robotlegs::Actor
{
public:
    // Every change of the list is stored in storage (borrowed; null stores nothing).
    MessagesModel(Robotlegs::ServiceLocator& locator, MessagesStorage* storage);
    // Stores in the messages storage of the locator's profile settings.
    explicit MessagesModel(Robotlegs::ServiceLocator& locator);
    ~MessagesModel() override;

    const CVector<SP<Message>>& GetMessages() const { return messages; }
    // The first message with the id; empty when none.
    SP<Message> GetMessage(long long id) const;
    void AddMessage(const SP<Message>& message);
    // Appends them all and stores the list once: the backend deleted them when it handed them
    // out, so a run killed halfway through a batch must not keep only part of it.
    void AddMessages(const CVector<SP<Message>>& list);
    // Takes the messages the storage held at start, storing nothing: rewriting the storage one
    // message at a time would leave a run killed meanwhile with only the first of them.
    void RestoreMessages(const CVector<SP<Message>>& list);
    // Removes the last message with the id; an unknown id changes, announces and stores nothing.
    void RemoveMessageById(long long id);
    void StoreMessages();

    void MarkIfGiveLifeMessageShouldGiveSoftCurrency(long long id, bool giveSoftCurrency);
    // An unmarked id is marked false.
    bool ShouldGiveLifeMessageGiveSoftCurrency(long long id);
    bool IsMessageIdMarkedToGiveSoftCurrencyOrNot(long long id) const;

    // Returns the next id and advances it; starts again at 0 instead of overflowing.
    long long CreateNextMessageId();
    long long GetNextMessageId() const { return nextMessageId; }
    void SetNextMessageId(long long id) { nextMessageId = id; }

    // Starts the 300 s repeating check the first time; later calls leave it running as it is.
    void ResetOrStartMessageCheckTimer(Flash::TimerManager& timers);

    bool GetIsProcessingMessages() const { return isProcessingMessages; }
    void SetIsProcessingMessages(bool value) { isProcessingMessages = value; }
    bool GetShowMessagesViewWhenProcessingEnds() const { return showMessagesViewWhenProcessingEnds; }
    void SetShowMessagesViewWhenProcessingEnds(bool value) { showMessagesViewWhenProcessingEnds = value; }
    bool GetHasNewMessages() const { return hasNewMessages; }
    void SetHasNewMessages(bool value) { hasNewMessages = value; }
    bool GetIsFirstLookForMessages() const { return firstLookForMessages; }
    void SetIsFirstLookForMessages(bool value) { firstLookForMessages = value; }

    static constexpr float MESSAGE_CHECK_INTERVAL_SECONDS = 300.0f;

private:
    MessagesStorage* storage;
    CVector<SP<Message>> messages;
    bool isProcessingMessages;
    bool showMessagesViewWhenProcessingEnds;
    bool hasNewMessages;
    CHashMap<long long, bool> giveSoftCurrencyMarks;
    bool firstLookForMessages;
    long long nextMessageId;
    SP<Flash::Timer> messageCheckTimer;
    Flash::TimerManager* timerManager;
};
