/*
 * Spreads one message over several backend calls and gathers their answers into a single report to
 * the callback. The pending calls, the friends reached and the callback are members, so the object
 * holds the state of one send at a time.
 */
#pragma once
// Sends through the account system: one message call per recipient; the send succeeds for
// those the backend accepted.

#include "core/containers/CVector.h"
#include "vedozorari-clientapi/account/AppVorndomApi.h"
#include "vedozorari/message/IMessageSender.h"

namespace Vedozorari
{
class CVordomMessageSender : public IMessageSender, private IAppVorndomApiSendMessageResponseListener
{
public:
    // An answer brings only its request id, so the pair is needed to tell which friend it
    // concerns.
    struct SRequestData
    {
        int requestId = 0;
        long long recipient = 0;
    };

    CVordomMessageSender(const SApiInitData& init, const SRpcData& rpcData);
    CVordomMessageSender(const CVordomMessageSender&) = delete;
    CVordomMessageSender& operator=(const CVordomMessageSender&) = delete;

    void SendMessage(const SSocialMessage& message, const CVector<long long>& recipients,
                     IMessageSenderCallback& callback) override;

private:
    void onSendMessageSuccess(int requestId) override;
    void onSendMessageFailed(int requestId, const SRpcError& error) override;
    void Answer(int requestId, bool success);

    const SRpcData& rpcData;
    AppVorndomApi api;
    // Borrowed, and null until a send sets it.
    IMessageSenderCallback* callback = nullptr;
    CVector<SRequestData> requests;
    CVector<long long> reached;
};
} // namespace Vedozorari
