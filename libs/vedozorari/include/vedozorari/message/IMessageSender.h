#pragma once
// Delivers a message to friends by one route: the social network's request dialog or the
// account system's message call.

#include "core/containers/CVector.h"
#include "vedozorari/message/SSocialMessage.h"

namespace Vedozorari
{
class IMessageSenderCallback
{
public:
    virtual ~IMessageSenderCallback() {}
    // reached: the core user ids the message reached.
    virtual void OnSendCompleted(bool success, const CVector<long long>& reached) = 0;
};

class IMessageSender
{
public:
    virtual ~IMessageSender() {}
    // recipients: core user ids; none lets the dialog offer the choice where there is one.
    virtual void SendMessage(const SSocialMessage& message, const CVector<long long>& recipients,
                             IMessageSenderCallback& callback) = 0;
};
} // namespace Vedozorari
