#include "vedozorari/message/CAppMessageManager.h"

namespace Vedozorari
{
CAppMessageManager::CAppMessageManager(const SRpcData& rpcData, const SApiInitData& init,
                                       IMessageManagerListener& listener)
    : rpcData(rpcData), api(init), listener(listener)
{
}

void CAppMessageManager::CheckForNewMessages() { api.fetchAndDeleteMessages(rpcData, *this); }

void CAppMessageManager::onFetchAndDeleteMessagesSuccess(int, const CVector<MessageDto>& result)
{
    CVector<CAppMessage> messages;
    for (const MessageDto& dto : result)
    {
        CAppMessage message;
        message.toUserId = dto.GetToUserId();
        message.fromUserId = dto.GetFromUserId();
        message.time = dto.GetTime();
        message.type = dto.GetType();
        message.data = dto.GetData();
        messages.PushBack(message);
    }
    listener.onGetMessagesSuccess(messages);
}

void CAppMessageManager::onFetchAndDeleteMessagesFailed(int, const SRpcError&) { listener.onGetMessagesError(); }
} // namespace Vedozorari
