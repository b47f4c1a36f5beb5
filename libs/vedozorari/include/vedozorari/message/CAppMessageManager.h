#pragma once
// Fetches the messages other players left for this player (lives, help, requests) with one
// fetch-and-delete call and hands them to the listener; the backend's store drains, and no
// copy is kept here. The ids of the messages handed on are remembered (the latest ones, per
// player, across runs), so that a message the backend hands out again is never taken twice.

#include "core/containers/CVector.h"
#include "vedozorari-clientapi/message/MessageApi.h"

#include <vector>

namespace Vedozorari
{
class IPersistenceManager;
struct SApiInitData;
struct SRpcData;

// The texts point into the answer and are valid only during the listener call.
struct CAppMessage
{
    long long toUserId = 0;
    long long fromUserId = 0;
    long long time = 0;
    const char* type = nullptr;
    const char* data = nullptr;
};

class IMessageManagerListener
{
public:
    virtual ~IMessageManagerListener() {}
    virtual void onGetMessagesSuccess(const CVector<CAppMessage>& messages) = 0;
    virtual void onGetMessagesError() = 0;
    virtual void onRemoveMessagesSuccess() = 0;
    virtual void onRemoveMessagesError() = 0;
};

class CAppMessageManager : private IMessageApiFetchAndDeleteMessagesResponseListener
{
public:
    static const char* const mTakenIdsFileName;
    // As many ids as are remembered per player: far more than one fetch brings.
    static const size_t MAX_TAKEN_IDS = 1000;

    // Without persistence the ids are remembered for this run only.
    CAppMessageManager(const SRpcData& rpcData, const SApiInitData& init, IMessageManagerListener& listener,
                       const IPersistenceManager* persistence = nullptr);
    CAppMessageManager(const CAppMessageManager&) = delete;
    CAppMessageManager& operator=(const CAppMessageManager&) = delete;

    void CheckForNewMessages();

private:
    void onFetchAndDeleteMessagesSuccess(int requestId, const CVector<MessageDto>& result) override;
    void onFetchAndDeleteMessagesFailed(int requestId, const SRpcError& error) override;

    // The ids taken for the player, read from its file when the player changes.
    std::vector<long long>& TakenIds(long long userId);
    void SaveTakenIds() const;

    const SRpcData& rpcData;
    MessageApi api;
    IMessageManagerListener& listener;
    const IPersistenceManager* persistence;
    long long takenUserId = 0;
    bool takenLoaded = false;
    bool takenDirty = false;
    std::vector<long long> takenIds; // oldest first
};
} // namespace Vedozorari
