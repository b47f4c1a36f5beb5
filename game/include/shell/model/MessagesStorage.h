#pragma once
// The messages the player has not dealt with and the next message id, kept per user as
// "MessagesStorage.dat" so that they survive a restart; every change saves at once.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "localstorage/LocalStorageManager.h"
#include "robotlegs/Actor.h"
#include "shell/model/Message.h"

class MessagesStorage : public IJsonSerialisable, public Robotlegs::Actor
{
public:
    static const CString mIdentifier;

    explicit MessagesStorage(Robotlegs::ServiceLocator& locator);

    // Wrongly typed members read as 0 or empty; the messages are appended to those held.
    void FromJsonObject(const Json::CJsonNode* node) override;
    void AddToJsonNode(Json::CJsonNode& node) const override;
    CString GetIdentifier() const override { return mIdentifier; }

    CVector<SP<Message>> GetMessages() const { return messages; }
    long long GetLastId() const { return lastId; }
    // Replaces the list (the messages are shared) and the id, then asks for a save.
    void StoreMessages(const CVector<SP<Message>>& messages, long long lastId);

private:
    CVector<SP<Message>> messages;
    long long lastId;
};
