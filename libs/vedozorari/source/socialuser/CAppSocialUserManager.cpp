/*
 * Keeps the current user and a table of friends, cached in two files per core user id.
 * Construction fills both from the cache, and Refresh then replaces them through two API calls. A
 * successful answer is stored and saved, while a failed one brings back the values from before the
 * refresh. Both kinds of answer end in CallDone, which tells the listener once the count of open
 * calls is down to zero.
 */
#include "vedozorari/socialuser/CAppSocialUserManager.h"

#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/socialuser/CSocialUserSerializer.h"

#include <cstring>

namespace Vedozorari
{
const char* const CAppSocialUserManager::mCurrentUserFileName = "currentuser.dat";
const char* const CAppSocialUserManager::mFriendsFileName = "appfriends.dat";

namespace
{
// Keeps the low 32 bits, so the result is the same whether unsigned long has 32 or 64 bits. Ids 1
// and 4294967297 both hash to 1 and have to be told apart by the full key.
unsigned long HashUserId(long long userId) { return static_cast<unsigned long>(userId & 0xffffffffLL); }

void FromDto(const AppSocialUserDto& dto, CAppSocialUser& user)
{
    user.userId = dto.GetUserId();
    user.externalUserId.Set(dto.GetExternalUserId());
    user.name.Set(dto.GetName());
    user.firstName.Set(dto.GetFirstName());
    user.pictureUrl.Set(dto.GetPic());
    user.country.Set(dto.GetCountry());
    user.lastSignInTime = dto.GetLastSignInTime();
}
} // namespace

CAppSocialUserManager::CAppSocialUserManager(const SRpcData& rpcData, const SApiInitData& init,
                                             const IPersistenceManager& persistence, ICoreUserIdProvider& users,
                                             ISocialUserManagerListener& listener)
    : rpcData(rpcData)
    , persistence(persistence)
    , users(users)
    , api(init)
    , friends(HashUserId, 20, true)
    , previousFriends(HashUserId, 20, true)
    , listener(listener)
{
    Load();
}

const CAppSocialUser* CAppSocialUserManager::GetFriendById(long long userId) const { return friends.Get(userId); }

// Friends are keyed by user id, so this walks the whole table. The result points into that table:
// do not keep it across a Refresh, which clears the entries.
const CAppSocialUser* CAppSocialUserManager::GetFriendByExternalId(const char* externalId) const
{
    if (externalId == nullptr)
        return nullptr;
    for (const auto& entry : friends.GetEntries())
    {
        const char* id = entry.value.externalUserId.Get();
        if (id != nullptr && std::strcmp(id, externalId) == 0)
            return &entry.value;
    }
    return nullptr;
}

void CAppSocialUserManager::Load()
{
    const long long user = users.GetCoreUserId();
    CString text;
    // A missing, unreadable or empty file leaves currentUser as it was. So does text that fails to
    // parse, since the serializer checks the members before it writes to the user.
    if (persistence.Exists(mCurrentUserFileName, user) && persistence.LoadText(mCurrentUserFileName, text, user) &&
        text.Get() != nullptr && text.Get()[0] != '\0')
        CSocialUserSerializer::DeserializeUser(text.Get(), currentUser);
    CString list;
    if (persistence.Exists(mFriendsFileName, user) && persistence.LoadText(mFriendsFileName, list, user) &&
        list.Get() != nullptr && list.Get()[0] != '\0')
    {
        friends.Clear();
        CVector<CAppSocialUser> read;
        CSocialUserSerializer::DeserializeUsers(list.Get(), read);
        for (const CAppSocialUser& entry : read)
            friends.Set(entry.userId, entry);
    }
}

void CAppSocialUserManager::SaveFriends() const
{
    CVector<CAppSocialUser*> list;
    // The cast only fits the pointer type of the list; SerializeUsers reads the entries through
    // const pointers.
    for (const auto& entry : friends.GetEntries())
        list.PushBack(const_cast<CAppSocialUser*>(&entry.value));
    CString text;
    CSocialUserSerializer::SerializeUsers(list, text);
    persistence.SaveText(mFriendsFileName, text.Get(), static_cast<unsigned int>(std::strlen(text.Get())),
                         users.GetCoreUserId());
}

void CAppSocialUserManager::SaveCurrentUser() const
{
    CString text;
    CSocialUserSerializer::SerializeUser(currentUser, text);
    persistence.SaveText(mCurrentUserFileName, text.Get(), static_cast<unsigned int>(std::strlen(text.Get())),
                         users.GetCoreUserId());
}

void CAppSocialUserManager::Refresh()
{
    // A second refresh during the first would copy the already cleared friends and user over the
    // saved ones, and a failure could then no longer restore them.
    if (callsInFlight > 0)
        return;
    previousFriends = friends;
    previousUser = currentUser;
    friends.Clear();
    currentUser = CAppSocialUser();
    // Counted ahead of the call, so the answer finds its own call in the count however early it
    // comes.
    ++callsInFlight;
    api.getAppFriends(rpcData, *this);
    ++callsInFlight;
    api.getCurrentUser(rpcData, *this);
}

void CAppSocialUserManager::onGetAppFriendsSuccess(int, const CVector<AppSocialUserDto>& result)
{
    // Refresh emptied the table, so friends missing from this answer are gone from memory and,
    // after the save, from the cache.
    for (const AppSocialUserDto& dto : result)
        FromDto(dto, friends[dto.GetUserId()]);
    SaveFriends();
    CallDone();
}

void CAppSocialUserManager::onGetAppFriendsFailed(int, const SRpcError&)
{
    // The friends known before stay: an empty list would hide every friend until the next
    // refresh that succeeds.
    friends = previousFriends;
    failed = true;
    CallDone();
}

void CAppSocialUserManager::onGetCurrentUserSuccess(int, const AppSocialUserDto& result)
{
    FromDto(result, currentUser);
    SaveCurrentUser();
    CallDone();
}

void CAppSocialUserManager::onGetCurrentUserFailed(int, const SRpcError&)
{
    // Nothing is saved here: the cache file was not touched by the refresh and still holds the
    // last user stored.
    currentUser = previousUser;
    failed = true;
    CallDone();
}

void CAppSocialUserManager::CallDone()
{
    // With two calls open, the first answer lowers the count to 1 and returns; the second reaches
    // 0 and reports. One failure makes the whole refresh count as failed, even if the other half
    // was stored.
    if (--callsInFlight > 0)
        return;
    callsInFlight = 0;
    if (failed)
    {
        // Reset before the listener runs, so that a Refresh started from its callback begins with
        // a clear flag and a zero count.
        failed = false;
        listener.OnRefreshFailed();
    }
    else
    {
        listener.OnRefreshSuccess(currentUser);
    }
}
} // namespace Vedozorari
