#pragma once
// Sends through the social session's request dialog: recipients become the network's ids on
// the way out, and the ids the dialog reports become core user ids on the way back. Friends the
// network does not know (players on a device account) cannot be reached by its dialog: they get
// the message through the account sender, when there is one.

#include "core/base/CAutoPointer.h"
#include "vedozorari/message/IMessageSender.h"
#include "vedozorari/social/IDialog.h"

namespace Social
{
class ISession;
}

namespace Vedozorari
{
class IAppSocialUserManager;

class CSocialSessionMessageSender : public IMessageSender,
                                    private Social::IDialogListener,
                                    private IMessageSenderCallback
{
public:
    // The account sender (owned; may be null) carries the message to friends without a network id.
    CSocialSessionMessageSender(IAppSocialUserManager& users, Social::ISession& session,
                                IMessageSender* accountSender = nullptr);
    ~CSocialSessionMessageSender() override;
    CSocialSessionMessageSender(const CSocialSessionMessageSender&) = delete;
    CSocialSessionMessageSender& operator=(const CSocialSessionMessageSender&) = delete;

    void SendMessage(const SSocialMessage& message, const CVector<long long>& recipients,
                     IMessageSenderCallback& callback) override;

private:
    void OnDialogComplete(unsigned id, const CVector<const char*>& externalIds) override;
    void OnDialogCancel(unsigned id) override;
    void OnDialogError(unsigned id, const char* error) override;
    // The account sender's end of a send.
    void OnSendCompleted(bool success, const CVector<long long>& reached) override;
    // One part of the send (the dialog's, the account sender's) ended; the last one finishes it.
    void PartDone(bool success, const CVector<long long>& reached);
    void Finish(bool success, const CVector<long long>& reached);

    IAppSocialUserManager& users;
    Social::ISession& session;
    // The dialog the session had when this sender was made; it deregisters from that one.
    Social::IDialog* dialog;
    unsigned dialogId = 0;
    bool dialogOpen = false;
    IMessageSenderCallback* callback = nullptr;
    CAutoPointer<IMessageSender> accountSender;
    int partsLeft = 0;
    bool partSucceeded = false;
    CVector<long long> partsReached;
};
} // namespace Vedozorari
