/*
 * Sends a message as one API request per recipient and gives a single answer for all of them. Open
 * requests are kept with their recipient; Answer removes them one by one and calls the target when
 * none is left.
 */
#include "vedozorari/message/CVordomMessageSender.h"

namespace Vedozorari
{
CVordomMessageSender::CVordomMessageSender(const SApiInitData& init, const SRpcData& rpcData)
    : rpcData(rpcData), api(init)
{
}

void CVordomMessageSender::SendMessage(const SSocialMessage& message, const CVector<long long>& recipients,
                                       IMessageSenderCallback& target)
{
    if (recipients.GetSize() == 0)
    {
        // With no request there would be no answer to wait for, so the target is told right here.
        target.OnSendCompleted(false, CVector<long long>());
        return;
    }
    callback = &target;
    for (long long recipient : recipients)
    {
        SRequestData request;
        request.recipient = recipient;
        request.requestId =
            api.sendMessage(rpcData, recipient, message.title, message.data, message.trackingType, *this);
        requests.PushBack(request);
    }
}

void CVordomMessageSender::onSendMessageSuccess(int requestId) { Answer(requestId, true); }

void CVordomMessageSender::onSendMessageFailed(int requestId, const SRpcError&) { Answer(requestId, false); }

void CVordomMessageSender::Answer(int requestId, bool success)
{
    int index = -1;
    for (int i = 0; i < requests.GetSize() && index < 0; ++i)
    {
        if (requests[i].requestId == requestId)
            index = i;
    }
    // Ids that are not open, such as a second answer, change nothing.
    if (index < 0)
        return;
    if (success)
        reached.PushBack(requests[index].recipient);
    requests.RemoveElement(index);
    if (requests.GetSize() > 0)
        return;
    // State is copied and reset before the target is called, so it may send again. One reached
    // recipient makes a success: of three requests with one failure, the target hears true with
    // two ids.
    const CVector<long long> done = reached;
    IMessageSenderCallback* target = callback;
    reached.Clear();
    callback = nullptr;
    if (target != nullptr)
        target->OnSendCompleted(done.GetSize() > 0, done);
}
} // namespace Vedozorari
