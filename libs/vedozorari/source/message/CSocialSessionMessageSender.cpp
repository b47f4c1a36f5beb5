/*
 * Sends a message through the social network's dialog and, for friends without an external network
 * id, through a second account sender. SendMessage splits the recipients into at most two parts
 * and counts them; dialog and sender answers meet in PartDone, which merges them and calls the
 * target once after the last one.
 */
#include "vedozorari/message/CSocialSessionMessageSender.h"

#include "vedozorari/social/ISession.h"
#include "vedozorari/socialuser/IAppSocialUserManager.h"

namespace Vedozorari
{
CSocialSessionMessageSender::CSocialSessionMessageSender(IAppSocialUserManager& users, Social::ISession& session,
                                                         IMessageSender* accountSender)
    : users(users), session(session), dialog(session.GetDialog()), accountSender(accountSender)
{
    if (dialog != nullptr)
        dialog->AddDialogListener(this);
}

CSocialSessionMessageSender::~CSocialSessionMessageSender()
{
    // Without this the dialog would keep a pointer to a destroyed listener.
    if (dialog != nullptr)
        dialog->RemoveDialogListener(this);
}

void CSocialSessionMessageSender::SendMessage(const SSocialMessage& message, const CVector<long long>& recipients,
                                              IMessageSenderCallback& target)
{
    callback = &target;
    Social::CDialogData data;
    CVector<long long> direct;
    for (long long recipient : recipients)
    {
        const CAppSocialUser* user = users.GetFriendById(recipient);
        // Recipients that are not known friends are skipped in both parts.
        if (user == nullptr)
            continue;
        // An empty network id would make the dialog ask nobody.
        if (user->externalUserId.Get() != nullptr && user->externalUserId.Get()[0] != '\0')
            data.recipients.PushBack(user->externalUserId.Get());
        else if (accountSender.Get() != nullptr)
            direct.PushBack(recipient);
    }
    // No recipients lets the player pick them in the dialog.
    const bool useDialog = dialog != nullptr && (recipients.GetSize() == 0 || data.recipients.GetSize() > 0);
    // Reached when there is no dialog for an open choice, or when no given recipient can be
    // served. The target is then called before SendMessage returns.
    if (!useDialog && direct.GetSize() == 0)
    {
        Finish(false, recipients);
        return;
    }
    // Counted before anything is sent, so an early answer of one part cannot end the whole. Two
    // friends with external ids and one without make two parts: one dialog for two, one direct
    // send.
    partsLeft = (useDialog ? 1 : 0) + (direct.GetSize() > 0 ? 1 : 0);
    partSucceeded = false;
    partsReached.Clear();
    if (direct.GetSize() > 0)
        accountSender->SendMessage(message, direct, *this);
    if (!useDialog)
        return;
    data.title = message.title;
    data.message = message.message;
    data.data = message.data;
    dialogOpen = true;
    dialogId = dialog->OpenDialog(data);
}

void CSocialSessionMessageSender::OnDialogComplete(unsigned id, const CVector<const char*>& externalIds)
{
    // Answers to a dialog this sender did not open, or has already dealt with, are ignored.
    if (!dialogOpen || id != dialogId)
        return;
    CVector<long long> reached;
    for (const char* externalId : externalIds)
    {
        const CAppSocialUser* user = users.GetFriendByExternalId(externalId);
        if (user != nullptr)
            reached.PushBack(user->userId);
    }
    dialogOpen = false;
    // Success depends on the network's list, not on the mapped one: a receiver who is no known
    // friend still counts as sent, but is missing from reached.
    PartDone(externalIds.GetSize() > 0, reached);
}

void CSocialSessionMessageSender::OnDialogCancel(unsigned id)
{
    if (!dialogOpen || id != dialogId)
        return;
    dialogOpen = false;
    // A cancelled dialog fails its own part only; the direct part can still make the whole a
    // success.
    PartDone(false, CVector<long long>());
}

void CSocialSessionMessageSender::OnDialogError(unsigned id, const char*)
{
    if (!dialogOpen || id != dialogId)
        return;
    dialogOpen = false;
    PartDone(false, CVector<long long>());
}

void CSocialSessionMessageSender::OnSendCompleted(bool success, const CVector<long long>& reached)
{
    PartDone(success, reached);
}

void CSocialSessionMessageSender::PartDone(bool success, const CVector<long long>& reached)
{
    // Ignores an answer that comes when no part is open.
    if (partsLeft <= 0)
        return;
    // One successful part is enough.
    partSucceeded = partSucceeded || success;
    for (long long id : reached)
        partsReached.PushBack(id);
    if (--partsLeft > 0)
        return;
    // Copied out before Finish, because the target may send again from its callback and that
    // clears partsReached.
    const CVector<long long> all = partsReached;
    partsReached.Clear();
    Finish(partSucceeded, all);
}

void CSocialSessionMessageSender::Finish(bool success, const CVector<long long>& reached)
{
    dialogOpen = false;
    IMessageSenderCallback* target = callback;
    // Cleared before the call, so a new SendMessage made by the target keeps the callback it sets.
    callback = nullptr;
    if (target != nullptr)
        target->OnSendCompleted(success, reached);
}
} // namespace Vedozorari
