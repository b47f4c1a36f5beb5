/*
 * Runs one social message flow at a time: the provider fetches the data, the sender delivers it,
 * the tracker records a success and the listener hears the outcome. The steps are joined by
 * callbacks, with the message texts and recipients held in kept between them.
 */
#include "vedozorari/message/CSocialMessageHelper.h"

namespace Vedozorari
{
CSocialMessageHelper::CSocialMessageHelper(IMessageDataProvider* provider, IMessageSender* sender,
                                           ISocialMessageTracker* tracker, ISignInSourceProvider& sources,
                                           ICoreUserIdProvider& users, ISocialMessageHelperListener& listener)
    : provider(provider), sender(sender), tracker(tracker), sources(sources), users(users), listener(listener)
{
}

// The helper owns these three; the listener and the id and source providers are references and
// stay with their owners.
CSocialMessageHelper::~CSocialMessageHelper()
{
    delete tracker;
    delete sender;
    delete provider;
}

void CSocialMessageHelper::SendMessageSelectUsers(const SSocialMessage& message)
{
    // An empty recipient list means that nobody was chosen yet; what follows from it is up to the
    // sender.
    SendMessageToMultipleUsers(CVector<long long>(), message);
}

void CSocialMessageHelper::SendMessageToUser(long long userId, const SSocialMessage& message)
{
    CVector<long long> recipients;
    recipients.PushBack(userId);
    SendMessageToMultipleUsers(recipients, message);
}

void CSocialMessageHelper::SendMessageToMultipleUsers(const CVector<long long>& userIds, const SSocialMessage& message)
{
    // A request made during a running flow is dropped, and the listener hears nothing about it.
    if (busy)
        return;
    busy = true;
    // The texts are copied because they are needed again when the answer comes. The data is not,
    // since the provider's response replaces it.
    kept = SSocialMessageData();
    kept.recipients = userIds;
    kept.title.Set(message.title);
    kept.message.Set(message.message);
    kept.further.Set(message.further);
    kept.messageType.Set(message.messageType);
    kept.trackingType.Set(message.trackingType);
    listener.OnMessageFlowStarted();
    provider->GetMessageData(message.data, message.messageType, message.trackingType, *this);
}

void CSocialMessageHelper::OnGetMessageDataComplete(const SMessageDataResponse& response)
{
    if (!response.success)
    {
        Finish(false, CVector<long long>());
        return;
    }
    SSocialMessage message;
    message.data = response.data;
    message.title = kept.title.Get();
    message.message = kept.message.Get();
    message.further = kept.further.Get();
    message.messageType = kept.messageType.Get();
    message.trackingType = kept.trackingType.Get();
    sender->SendMessage(message, kept.recipients, *this);
}

void CSocialMessageHelper::OnSendCompleted(bool success, const CVector<long long>& reached)
{
    // Tracked before Finish, because the listener may start a new flow there and overwrite kept.
    if (success)
        tracker->TrackMessageSent(reached, kept.trackingType.Get(), sources.GetSignInSource(), users.GetCoreUserId());
    Finish(success, success ? reached : CVector<long long>());
}

void CSocialMessageHelper::Finish(bool success, const CVector<long long>& reached)
{
    busy = false;
    listener.OnMessageFlowCompleted(success, reached);
}
} // namespace Vedozorari
