/*
 * Supplies what differs between two uses of the friend selector, asking for lives and inviting to
 * a collaboration: the texts and the event type sent with the chosen friends. The filters are the
 * same for both and come from one shared helper. The selector view reads the texts by position and
 * the event type on request.
 */
#include "shell/view/friends/IMultiFriendSelectorSettings.h"

#include "shell/event/FriendsSelectedEvent.h"
#include "shell/model/friends/ExtendedSocialUserDto.h"

namespace
{
// Both selectors offer the players among the friends first, then everyone.
CVector<SP<IMultiFriendSelectionFilter>> PlayersThenAllFriends()
{
    CVector<SP<IMultiFriendSelectionFilter>> filters;
    filters.PushBack(SP<IMultiFriendSelectionFilter>(new HasApplicationInstalledFilter()));
    filters.PushBack(SP<IMultiFriendSelectionFilter>(new AllFriendsFilter()));
    return filters;
}
} // namespace

// A null user is left out instead of being dereferenced.
bool HasApplicationInstalledFilter::ShouldIncludeUser(const SP<ExtendedSocialUserDto>& user) const
{
    return user && user->HasApplicationInstalled();
}

CVector<SP<IMultiFriendSelectionFilter>> AskLivesMultiFriendSelectorSettings::GetFilters() const
{
    return PlayersThenAllFriends();
}

CVector<CString> AskLivesMultiFriendSelectorSettings::GetTexts() const
{
    // The order matters: the selector view puts these keys into its title, description and send
    // button by index.
    CVector<CString> texts;
    texts.PushBack(CString("multiFriend.askLives.title"));
    texts.PushBack(CString("multiFriend.askLives.subTitle"));
    texts.PushBack(CString("multiFriend.askLives.send"));
    return texts;
}

const CStringId& AskLivesMultiFriendSelectorSettings::GetEventType() const
{
    // The copy is static because the method returns a reference, which must stay valid after the
    // call.
    static const CStringId type = FriendsSelectedEvent::FRIENDS_SELECTED_ASK_LIFE;
    return type;
}

CVector<SP<IMultiFriendSelectionFilter>> CollaborationMultiFriendSelectorSettings::GetFilters() const
{
    return PlayersThenAllFriends();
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
