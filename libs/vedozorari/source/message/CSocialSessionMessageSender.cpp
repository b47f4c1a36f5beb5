#include "vedozorari/message/CSocialSessionMessageSender.h"

#include "vedozorari/social/ISession.h"
#include "vedozorari/socialuser/IAppSocialUserManager.h"

namespace Vedozorari
{
CSocialSessionMessageSender::CSocialSessionMessageSender(IAppSocialUserManager& users, Social::ISession& session)
    : users(users), session(session), dialog(session.GetDialog())
{
    if (dialog != nullptr)
        dialog->AddDialogListener(this);
}

CSocialSessionMessageSender::~CSocialSessionMessageSender()
{
    if (dialog != nullptr)
        dialog->RemoveDialogListener(this);
}

void CSocialSessionMessageSender::SendMessage(const SSocialMessage& message, const CVector<long long>& recipients,
                                              IMessageSenderCallback& target)
{
    callback = &target;
    Social::CDialogData data;
    for (long long recipient : recipients)
    {
        const CAppSocialUser* user = users.GetFriendById(recipient);
        if (user != nullptr && user->externalUserId.Get() != nullptr)
            data.recipients.PushBack(user->externalUserId.Get());
    }
    if ((recipients.GetSize() > 0 && data.recipients.GetSize() == 0) || dialog == nullptr)
    {
        Finish(false, recipients);
        return;
    }
    data.title = message.title;
    data.message = message.message;
    data.data = message.data;
    dialogOpen = true;
    dialogId = dialog->OpenDialog(data);
}

void CSocialSessionMessageSender::OnDialogComplete(unsigned id, const CVector<const char*>& externalIds)
{
    if (!dialogOpen || id != dialogId)
        return;
    CVector<long long> reached;
    for (const char* externalId : externalIds)
    {
        const CAppSocialUser* user = users.GetFriendByExternalId(externalId);
        if (user != nullptr)
            reached.PushBack(user->userId);
    }
    Finish(externalIds.GetSize() > 0, reached);
}

void CSocialSessionMessageSender::OnDialogCancel(unsigned id)
{
    if (dialogOpen && id == dialogId)
        Finish(false, CVector<long long>());
}

void CSocialSessionMessageSender::OnDialogError(unsigned id, const char*)
{
    if (dialogOpen && id == dialogId)
        Finish(false, CVector<long long>());
}

void CSocialSessionMessageSender::Finish(bool success, const CVector<long long>& reached)
{
    dialogOpen = false;
    IMessageSenderCallback* target = callback;
    callback = nullptr;
    if (target != nullptr)
        target->OnSendCompleted(success, reached);
}
} // namespace Vedozorari
