#pragma once
// Sends a request or gift to friends: asks the backend for the message's data, sends it by the
// signed-in network's route and reports it for tracking. One send at a time.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/message/IMessageDataProvider.h"
#include "vedozorari/message/IMessageSender.h"
#include "vedozorari/message/ISocialMessageTracker.h"

namespace Vedozorari
{
class ISocialMessageHelperListener
{
public:
    virtual ~ISocialMessageHelperListener() {}
    virtual void OnMessageFlowStarted() = 0;
    // The friends the message reached, empty when it failed.
    virtual void OnMessageFlowCompleted(bool success, const CVector<long long>& reached) = 0;
};

class ISocialMessageHelper
{
public:
    virtual ~ISocialMessageHelper() {}
    // With no recipients the player picks them where the route allows it.
    virtual void SendMessageSelectUsers(const SSocialMessage& message) = 0;
    virtual void SendMessageToUser(long long userId, const SSocialMessage& message) = 0;
    virtual void SendMessageToMultipleUsers(const CVector<long long>& userIds, const SSocialMessage& message) = 0;
};

class CSocialMessageHelper : public ISocialMessageHelper,
                             private IMessageDataProviderCallback,
                             private IMessageSenderCallback
{
public:
    struct SSocialMessageData
    {
        CVector<long long> recipients;
        CString title;
        CString message;
        CString further;
        CString messageType;
        CString trackingType;
    };

    // Owns the provider, the sender and the tracker.
    CSocialMessageHelper(IMessageDataProvider* provider, IMessageSender* sender, ISocialMessageTracker* tracker,
                         ISignInSourceProvider& sources, ICoreUserIdProvider& users,
                         ISocialMessageHelperListener& listener);
    ~CSocialMessageHelper() override;
    CSocialMessageHelper(const CSocialMessageHelper&) = delete;
    CSocialMessageHelper& operator=(const CSocialMessageHelper&) = delete;

    void SendMessageSelectUsers(const SSocialMessage& message) override;
    void SendMessageToUser(long long userId, const SSocialMessage& message) override;
    // Ignored while a send is under way.
    void SendMessageToMultipleUsers(const CVector<long long>& userIds, const SSocialMessage& message) override;
    bool IsBusy() const { return busy; }

private:
    void OnGetMessageDataComplete(const SMessageDataResponse& response) override;
    void OnSendCompleted(bool success, const CVector<long long>& reached) override;
    void Finish(bool success, const CVector<long long>& reached);

    IMessageDataProvider* provider;
    IMessageSender* sender;
    ISocialMessageTracker* tracker;
    ISignInSourceProvider& sources;
    ICoreUserIdProvider& users;
    ISocialMessageHelperListener& listener;
    SSocialMessageData kept;
    bool busy = false;
};
} // namespace Vedozorari
