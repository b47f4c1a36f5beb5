/*
 * Fetches a player's messages, which the backend deletes as it hands them out, and passes them to
 * the listener while filtering out ids already taken. The taken ids of one user at a time are
 * cached in memory and stored as a bracketed text list per user. A fetched batch is checked
 * against that list, the list is saved, and only then does the listener get the messages.
 */
#include "vedozorari/message/CAppMessageManager.h"

#include "core/base/CLog.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace Vedozorari
{
const char* const CAppMessageManager::mTakenIdsFileName = "taken-message-ids.dat";

namespace
{
// "[id,id,...]": false for any other text.
bool ParseIds(const std::string& text, std::vector<long long>& ids)
{
    size_t at = text.find_first_not_of(" \t\r\n");
    if (at == std::string::npos || text[at] != '[')
        return false;
    ++at;
    for (;;)
    {
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string::npos)
            return false;
        if (text[at] == ']')
            return ids.empty() || text[at - 1] != ',';
        const char* start = text.c_str() + at;
        char* end = nullptr;
        // strtoll sets errno on overflow but never clears it, so it is zeroed first. A number too
        // large for 64 bits then fails the whole text.
        errno = 0;
        const long long id = std::strtoll(start, &end, 10);
        if (end == start || errno != 0)
            return false;
        ids.push_back(id);
        at = text.find_first_not_of(" \t\r\n", static_cast<size_t>(end - text.c_str()));
        if (at != std::string::npos && text[at] == ',')
            ++at;
        else if (at == std::string::npos || text[at] != ']')
            return false;
    }
}
} // namespace

CAppMessageManager::CAppMessageManager(const SRpcData& rpcData, const SApiInitData& init,
                                       IMessageManagerListener& listener, const IPersistenceManager* persistence)
    : rpcData(rpcData), api(init), listener(listener), persistence(persistence)
{
}

void CAppMessageManager::CheckForNewMessages() { api.fetchAndDeleteMessages(rpcData, *this); }

// Returns the cached list for the user, loading it on a change of user. The reference is to the
// one shared list, so a call for another user replaces what it shows.
std::vector<long long>& CAppMessageManager::TakenIds(long long userId)
{
    if (takenLoaded && takenUserId == userId)
        return takenIds;
    // One fetch brings one player's messages; another player's are kept apart all the same.
    if (takenDirty)
        SaveTakenIds();
    takenDirty = false;
    takenLoaded = true;
    // Changed only after the save above, because SaveTakenIds writes under takenUserId and would
    // otherwise put the old list in the new user's file.
    takenUserId = userId;
    takenIds.clear();
    std::string text;
    if (persistence == nullptr || !persistence->Exists(mTakenIdsFileName, userId) ||
        !persistence->LoadText(mTakenIdsFileName, text, userId))
        return takenIds;
    if (!ParseIds(text, takenIds))
    {
        CLog::Error("CAppMessageManager: %s of user %lld is unreadable; no message ids are remembered",
                    mTakenIdsFileName, userId);
        // Ids read before the malformed spot were already added, so they are dropped too.
        takenIds.clear();
    }
    return takenIds;
}

void CAppMessageManager::SaveTakenIds() const
{
    // Without persistence the ids are remembered in memory only, until the user changes or the run
    // ends.
    if (persistence == nullptr)
        return;
    std::string text = "[";
    for (size_t i = 0; i < takenIds.size(); ++i)
        text += (i == 0 ? "" : ",") + std::to_string(takenIds[i]);
    text += "]";
    if (!persistence->SaveText(mTakenIdsFileName, text.c_str(), static_cast<unsigned int>(text.size()), takenUserId))
        CLog::Error("CAppMessageManager: could not save %s of user %lld", mTakenIdsFileName, takenUserId);
}

void CAppMessageManager::onFetchAndDeleteMessagesSuccess(int, const CVector<MessageDto>& result)
{
    CVector<CAppMessage> messages;
    for (const MessageDto& dto : result)
    {
        // A message without an id cannot be told from another; it is passed on as it is.
        if (dto.GetId() > 0)
        {
            std::vector<long long>& ids = TakenIds(dto.GetToUserId());
            if (std::find(ids.begin(), ids.end(), dto.GetId()) != ids.end())
            {
                CLog::Warning("CAppMessageManager: message %lld was handed out again; it is not taken twice",
                              dto.GetId());
                continue;
            }
            // Added at once, so a duplicate within the same batch is caught as well.
            ids.push_back(dto.GetId());
            // New ids are appended, so the oldest stand in front and go first: one id over the
            // limit erases exactly the first entry.
            if (ids.size() > MAX_TAKEN_IDS)
                ids.erase(ids.begin(), ids.begin() + static_cast<long>(ids.size() - MAX_TAKEN_IDS));
            takenDirty = true;
        }
        // Messages without a positive id get here too, but leave no trace in the taken ids.
        CAppMessage message;
        message.toUserId = dto.GetToUserId();
        message.fromUserId = dto.GetFromUserId();
        message.time = dto.GetTime();
        message.type = dto.GetType();
        message.data = dto.GetData();
        messages.PushBack(message);
    }
    // Kept before the messages are handed on: a run that ends while they are acted on has taken
    // them, and the backend has let them go.
    if (takenDirty)
        SaveTakenIds();
    takenDirty = false;
    listener.onGetMessagesSuccess(messages);
}

void CAppMessageManager::onFetchAndDeleteMessagesFailed(int, const SRpcError&) { listener.onGetMessagesError(); }
} // namespace Vedozorari
