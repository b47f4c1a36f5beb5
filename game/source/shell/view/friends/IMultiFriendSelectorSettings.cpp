#include "shell/view/friends/IMultiFriendSelectorSettings.h"

#include "shell/event/FriendsSelectedEvent.h"

CVector<CString> AskLivesMultiFriendSelectorSettings::GetTexts() const
{
    CVector<CString> texts;
    texts.PushBack(CString("multiFriend.askLives.title"));
    texts.PushBack(CString("multiFriend.askLives.subTitle"));
    texts.PushBack(CString("multiFriend.askLives.send"));
    return texts;
}

const CStringId& AskLivesMultiFriendSelectorSettings::GetEventType() const
{
    static const CStringId type = FriendsSelectedEvent::FRIENDS_SELECTED_ASK_LIFE;
    return type;
}

CVector<CString> CollaborationMultiFriendSelectorSettings::GetTexts() const
{
    CVector<CString> texts;
    texts.PushBack(CString("multiFriend.collaboration.title"));
    texts.PushBack(CString("multiFriend.collaboration.subTitle"));
    texts.PushBack(CString("multiFriend.collaboration.send"));
    return texts;
}

const CStringId& CollaborationMultiFriendSelectorSettings::GetEventType() const
{
    static const CStringId type = FriendsSelectedEvent::FRIENDS_SELECTED_COLLABORATION;
    return type;
}
