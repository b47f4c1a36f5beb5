#pragma once
// Sends through the social session's request dialog: recipients become the network's ids on
// the way out, and the ids the dialog reports become core user ids on the way back.

#include "vedozorari/message/IMessageSender.h"
#include "vedozorari/social/IDialog.h"

namespace Social
{
class ISession;
}

namespace Vedozorari
{
class IAppSocialUserManager;

class CSocialSessionMessageSender : public IMessageSender, private Social::IDialogListener
{
public:
    CSocialSessionMessageSender(IAppSocialUserManager& users, Social::ISession& session);
    ~CSocialSessionMessageSender() override;
    CSocialSessionMessageSender(const CSocialSessionMessageSender&) = delete;
    CSocialSessionMessageSender& operator=(const CSocialSessionMessageSender&) = delete;

    void SendMessage(const SSocialMessage& message, const CVector<long long>& recipients,
                     IMessageSenderCallback& callback) override;

private:
    void OnDialogComplete(unsigned id, const CVector<const char*>& externalIds) override;
    void OnDialogCancel(unsigned id) override;
    void OnDialogError(unsigned id, const char* error) override;
    void Finish(bool success, const CVector<long long>& reached);

    IAppSocialUserManager& users;
    Social::ISession& session;
    // The dialog the session had when this sender was made; it deregisters from that one.
    Social::IDialog* dialog;
    unsigned dialogId = 0;
    bool dialogOpen = false;
    IMessageSenderCallback* callback = nullptr;
};
} // namespace Vedozorari
