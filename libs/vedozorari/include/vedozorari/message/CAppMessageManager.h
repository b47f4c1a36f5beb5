#pragma once
// Fetches the messages other players left for this player (lives, help, requests) with one
// fetch-and-delete call and hands them to the listener; the backend's store drains, and no
// copy is kept here.

#include "core/containers/CVector.h"
#include "vedozorari-clientapi/message/MessageApi.h"

namespace Vedozorari
{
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
    CAppMessageManager(const SRpcData& rpcData, const SApiInitData& init, IMessageManagerListener& listener);
    CAppMessageManager(const CAppMessageManager&) = delete;
    CAppMessageManager& operator=(const CAppMessageManager&) = delete;

    void CheckForNewMessages();

private:
    void onFetchAndDeleteMessagesSuccess(int requestId, const CVector<MessageDto>& result) override;
    void onFetchAndDeleteMessagesFailed(int requestId, const SRpcError& error) override;

    const SRpcData& rpcData;
    MessageApi api;
    IMessageManagerListener& listener;
};
} // namespace Vedozorari
