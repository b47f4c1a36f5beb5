/*
 * Holds the current user's score, stars and lock for each level of the game and brings them
 * together from files, played rounds, lock events and the server. Merging only ever improves a
 * level, so these sources may arrive in any order. A local improvement is put in a pending list,
 * saved, sent to the server and removed from the list when the server confirms it; a failed
 * sending is tried again from Update, which has to be called regularly. Toplists are cached per
 * level, with a saved copy to fall back on when the server does not answer.
 */
#include "derar/starlevel/CStarLevelManager.h"

#include "core/base/CLog.h"
#include "derar/lock/ILockItem.h"
#include "derar/starlevel/StarLevelRules.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/install/CVornAppStartupManager.h"
#include "vedozorari/install/ITimeProvider.h"

#include <cstdio>
#include <string>
#include <utility>

namespace Derar
{
// The levels file is written when the server answers or the user is updated; until then a new
// result is on disk only in the pending file. LoadFiles therefore needs both.
const char* const CStarLevelManager::mLevelsFileName = "level-progression.dat";
const char* const CStarLevelManager::mPendingFileName = "pending-syncronizations.dat";
const char* const CStarLevelManager::mToplistFileName = "toplist.dat";

namespace
{
// Level 7 gives "toplist.dat-7". The longest int adds 12 characters with the dash to the 11 of the
// prefix, well within the 64.
std::string ToplistFile(int levelId)
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s-%d", CStarLevelManager::mToplistFileName, levelId);
    return name;
}
} // namespace

CStarLevelManager::CStarLevelManager(Vedozorari::SRpcData& rpcData, const Vedozorari::SApiInitData& init,
                                     const IStarLevelProvider& provider,
                                     const Vedozorari::IPersistenceManager& persistence,
                                     Vedozorari::IInstallIdProvider& installIds, Vedozorari::ICoreUserIdProvider& users,
                                     Vedozorari::ISignInSourceProvider& sources,
                                     Vedozorari::CClientFlavourProvider& flavours, Vedozorari::ITimeProvider& time,
                                     IStarLevelManagerListener& listener)
    : rpcData(rpcData)
    , installIds(installIds)
    , users(users)
    , sources(sources)
    , flavours(flavours)
    , time(time)
    , provider(provider)
    , api(init)
    , listener(listener)
    , persistence(persistence)
{
    CDerarEvents::InternalStateChanged.Add(this, &CStarLevelManager::OnInternalStateChanged);
    CDerarEvents::LockStateChanged.Add(this, &CStarLevelManager::OnLockStateChanged);
    CDerarEvents::ConnectionEstablished.Add(this, &CStarLevelManager::OnConnectionEstablished);
    // Copies the provider's definitions, so these must be loaded before the manager is built;
    // later changes there are seen only at the next ResetLevels.
    ResetLevels();
}

CStarLevelManager::~CStarLevelManager()
{
    CDerarEvents::InternalStateChanged.RemoveOwner(this);
    CDerarEvents::LockStateChanged.RemoveOwner(this);
    CDerarEvents::ConnectionEstablished.RemoveOwner(this);
}

// Turns the unlocking of a star level into an ordinary update, so that it is saved and sent like a
// result. Other kinds of lock items and unknown levels are passed over.
bool CStarLevelManager::OnLockStateChanged(SLockStateChangedContent content)
{
    const ILockItem* item = static_cast<const ILockItem*>(content.item);
    if (item == nullptr || item->GetType() != ILockItem::TYPE_STAR_LEVEL)
        return true;
    const CStarLevel* level = GetLevel(item->GetId());
    if (level == nullptr)
        return true;
    // Score and stars are the stored ones, so the lock is all that Merge can change. Merge does
    // not lock a level again, so with content.locked set the update has no effect.
    const CStarLevel update(level->id, level->score, level->stars, content.locked, level->unlockTime);
    if (ApplyUpdate(update) && !content.locked)
    {
        // Looked up again, because ApplyUpdate emits an event and calls the listener, and the
        // level list may have been rebuilt by then.
        const CStarLevel* unlocked = GetLevel(update.id);
        if (unlocked != nullptr)
            listener.OnLevelUnlocked(*unlocked);
    }
    return true;
}

// Null for a level that is not in the game. The pointer goes into the level list and is valid only
// until ResetLevels rebuilds it.
const CStarLevel* CStarLevelManager::GetLevel(int id) const
{
    for (const CStarLevel& level : levels)
    {
        if (level.id == id)
            return &level;
    }
    return nullptr;
}

// The cast is sound because the list is a plain member and this method is not const.
CStarLevel* CStarLevelManager::FindLevel(int id) { return const_cast<CStarLevel*>(GetLevel(id)); }

int CStarLevelManager::ResolveStars(int levelId, int score) const
{
    return StarLevelRules::ResolveStars(definitions, levelId, score);
}

// A missing file is normal for a new user and gives no message; one that exists but cannot be read
// is logged.
CVector<CStarLevel> CStarLevelManager::LoadLevels(const char* name, long long userId) const
{
    std::string text;
    // An empty file is no missing one: it reads as a cut text does.
    if (!persistence.LoadText(name, text, userId) && !persistence.Exists(name, userId))
        return CVector<CStarLevel>();
    Json::CJsonParser parser;
    // ReadLevels returns an empty list both for damaged text and for a proper "[]", so the text is
    // parsed here first to tell the two apart for the log.
    const bool list = !text.empty() &&
                      Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                              static_cast<int>(text.size())) &&
                      parser.IsValid() && parser.GetRoot() != nullptr &&
                      parser.GetRoot()->GetType() == Json::CJsonNode::JSON_ARRAY;
    if (!list)
    {
        CLog::Error("Star levels: \"%s\" is empty, cut or holds no list; read as no levels", name);
        return CVector<CStarLevel>();
    }
    return StarLevelRules::ReadLevels(text.data(), static_cast<int>(text.size()));
}

void CStarLevelManager::SaveLevels(const char* name, const CVector<CStarLevel>& list, long long userId) const
{
    const std::string text = StarLevelRules::WriteLevels(list);
    persistence.SaveText(name, text.c_str(), static_cast<unsigned int>(text.size()), userId);
}

void CStarLevelManager::SaveToplist(int levelId, const AppToplistDto& toplist) const
{
    const std::string text = StarLevelRules::WriteToplist(toplist);
    persistence.SaveText(ToplistFile(levelId).c_str(), text.c_str(), static_cast<unsigned int>(text.size()),
                         users.GetCoreUserId());
}

// Rebuilds everything from the definitions and the current user's files. Anything in the pending
// list that is not in its file is lost.
void CStarLevelManager::ResetLevels()
{
    definitions.Clear();
    levels.Clear();
    pending.Clear();
    const CVector<CStarLevelDefinition>& given = provider.GetLevelDefinitions();
    for (int i = 0; i < given.GetSize(); ++i)
    {
        definitions.PushBack(given[i]);
        // Only the first level starts open: three definitions give open, locked, locked. The files
        // read below can then open more.
        levels.PushBack(CStarLevel(given[i].id, 0, 0, i > 0));
    }
    LoadFiles();
}

// Adds to the pending list without emptying it, so callers clear it first. The order of the two
// files does not matter for the levels, as Merge keeps the better score and stars of both.
void CStarLevelManager::LoadFiles()
{
    const long long user = users.GetCoreUserId();
    StarLevelRules::MergeFileEntries(levels, LoadLevels(mLevelsFileName, user), mLevelsFileName);
    const CVector<CStarLevel> queued = LoadLevels(mPendingFileName, user);
    for (const CStarLevel& entry : queued)
    {
        // Entries for levels no longer in the game are not queued again either.
        if (GetLevel(entry.id) != nullptr)
            pending.PushBack(entry);
    }
    StarLevelRules::MergeFileEntries(levels, queued, mPendingFileName);
}

// The source is used at once and kept, because a change of user asks it again with the new id.
void CStarLevelManager::SetKeptResults(KeptResults source)
{
    keptResults = std::move(source);
    RestoreKeptResults();
}

// Queued and kept like a played result; sent with the next synchronisation (every connection
// starts one).
void CStarLevelManager::RestoreKeptResults()
{
    if (!keptResults)
        return;
    const long long user = users.GetCoreUserId();
    bool restored = false;
    // Each pair is a level id and a score; the stars are worked out again from the definitions.
    for (const std::pair<int, int>& kept : keptResults(user))
    {
        CStarLevel* level = FindLevel(kept.first);
        // Merge reports a change only if the kept result beats what the files gave, so a result
        // that is already known is not queued a second time.
        if (level == nullptr ||
            !StarLevelRules::Merge(*level,
                                   CStarLevel(kept.first, kept.second, ResolveStars(kept.first, kept.second), false)))
            continue;
        CLog::Warning("Star levels: level %d's result was kept only with its payout; restored from there", kept.first);
        pending.PushBack(*level);
        restored = true;
    }
    if (restored)
        SaveLevels(mPendingFileName, pending, user);
}

// Returns false if the level is unknown or the round improved nothing. The update counts as
// unlocked, so a result also opens a level that was still locked.
bool CStarLevelManager::UpdateLevel(int levelId, int score)
{
    return ApplyUpdate(CStarLevel(levelId, score, ResolveStars(levelId, score), false));
}

bool CStarLevelManager::ApplyUpdate(const CStarLevel& update)
{
    CStarLevel* level = FindLevel(update.id);
    if (level == nullptr || !StarLevelRules::Merge(*level, update))
        return false;
    // A copy, since the calls below reach the listener and event handlers, which could change the
    // list that the pointer goes into.
    const CStarLevel merged = *level;
    pending.PushBack(merged);
    // Written before anything is sent, so the result outlasts an app that is closed before the
    // server answers.
    SaveLevels(mPendingFileName, pending, users.GetCoreUserId());
    CLog::Info("Star levels: the result of level %d (stars: %d) is kept, to be sent", merged.id, merged.stars);
    Synchronize();
    // Passes the merged score, which is the best one so far, and not the score of this update; a
    // weaker round cannot lower the player's toplist entry.
    UpdatePlayerInToplist(merged.id, merged.score);
    CDerarEvents::StarLevelUpdated.Emit(merged.id);
    return true;
}

void CStarLevelManager::Synchronize()
{
    // Sent without a session, the levels would be booked to nobody and dropped here as sent;
    // they wait for the synchronisation every connection starts.
    if (rpcData.sessionKey.empty())
        return;
    CVector<AppStarLevelDto> dtos;
    CVector<int> ids;
    // A level that is part of a running request is left out, so that it is not sent twice. With 3
    // in flight and 3 and 5 pending, only 5 goes out.
    for (const CStarLevel& entry : pending)
    {
        bool inFlight = false;
        for (const SSynchronizeData& sync : synchronizations)
        {
            for (int id : sync.levelIds)
                inFlight = inFlight || id == entry.id;
        }
        if (inFlight)
            continue;
        dtos.PushBack(AppStarLevelDto(entry.id, entry.score, entry.stars, entry.locked, entry.unlockTime));
        ids.PushBack(entry.id);
    }
    if (dtos.GetSize() == 0)
        return;
    SSynchronizeData sync;
    sync.requestId = api.synchronizeLevels(rpcData, sources.GetSignInSource(), flavours.GetClientFlavour(),
                                           installIds.GetInstallId(), time.GetSecsSince1970(), dtos, *this);
    // Remembers which levels went out: they count as in flight until an answer removes this
    // record, and success takes them off the pending list.
    sync.levelIds = ids;
    synchronizations.PushBack(sync);
}

void CStarLevelManager::UpdatePlayerInToplist(int levelId, int score)
{
    auto cached = toplists.find(levelId);
    // Only a toplist already in memory is adjusted; for other levels there is nothing to compare
    // the score with.
    if (cached == toplists.end())
        return;
    CVector<long long> overtaken;
    cached->second = StarLevelRules::UpdatePlayerEntry(cached->second, users.GetCoreUserId(), score, overtaken);
    if (overtaken.GetSize() > 0)
        listener.OnUsersBeaten(levelId, overtaken);
    // Saved so that the copy used after a failed request has the new score too.
    SaveToplist(levelId, cached->second);
}

void CStarLevelManager::InvalidateLevels()
{
    // The pending file holds every entry still pending: reading it over the list would hold
    // each twice and send each twice.
    pending.Clear();
    LoadFiles();
    Synchronize();
    // Announced before the request, so that it comes ahead of the complete or failed event with
    // which the getLevels callbacks end the synchronisation.
    listener.OnStarLevelSynchronizationEvent(IStarLevelManagerListener::SYNCHRONIZATION_STARTED);
    api.getLevels(rpcData, *this);
}

void CStarLevelManager::WipeProgression(long long coreUserId)
{
    // An empty JSON list of two characters, not an empty text, which LoadLevels would log as
    // damaged. Both files must be overwritten before ResetLevels reads them back.
    persistence.SaveText(mLevelsFileName, "[]", 2, coreUserId);
    persistence.SaveText(mPendingFileName, "[]", 2, coreUserId);
    ResetLevels();
    CDerarEvents::ProgressionWiped.Emit(true);
}

// Answers at once from memory, joins a request already running for the level, or starts one. The
// listener is kept as a pointer, so it must live until the answer.
void CStarLevelManager::GetLevelToplist(int levelId, IGetLevelToplistListener& waiting)
{
    auto cached = toplists.find(levelId);
    if (cached != toplists.end())
    {
        waiting.OnGetLevelToplist(cached->second);
        return;
    }
    auto request = toplistRequests.find(levelId);
    if (request != toplistRequests.end())
    {
        // A listener that asks twice while the request runs is still called only once.
        for (IGetLevelToplistListener* known : request->second.listeners)
        {
            if (known == &waiting)
                return;
        }
        request->second.listeners.PushBack(&waiting);
        return;
    }
    SToplistRequest added;
    added.levelId = levelId;
    added.listeners.PushBack(&waiting);
    added.requestId = api.getLevelToplist(rpcData, levelId, TOPLIST_SIZE, *this);
    toplistRequests[levelId] = added;
}

// Requests are stored by level, while answers bring only the request id, hence the search.
std::map<int, CStarLevelManager::SToplistRequest>::iterator CStarLevelManager::FindToplistRequest(int requestId)
{
    for (auto it = toplistRequests.begin(); it != toplistRequests.end(); ++it)
    {
        if (it->second.requestId == requestId)
            return it;
    }
    return toplistRequests.end();
}

void CStarLevelManager::onGetLevelToplistSuccess(int requestId, const AppToplistDto& result)
{
    auto request = FindToplistRequest(requestId);
    if (request == toplistRequests.end())
        return;
    // Copied and erased before the listeners are called. One that asks for the same level again
    // from its callback then gets the toplist stored below and does not join a finished request.
    const SToplistRequest answered = request->second;
    toplistRequests.erase(request);
    toplists[answered.levelId] = result;
    SaveToplist(answered.levelId, result);
    for (IGetLevelToplistListener* waiting : answered.listeners)
        waiting->OnGetLevelToplist(result);
}

// The waiting listeners get a toplist here too: the saved one, or an empty one if there is none.
void CStarLevelManager::onGetLevelToplistFailed(int requestId, const Vedozorari::SRpcError&)
{
    auto request = FindToplistRequest(requestId);
    if (request == toplistRequests.end())
        return;
    const SToplistRequest answered = request->second;
    toplistRequests.erase(request);
    std::string text;
    // A toplist read from the file goes into memory and serves later calls without a new request.
    // With no saved text nothing is stored, so the next call asks the server again.
    if (persistence.LoadText(ToplistFile(answered.levelId).c_str(), text, users.GetCoreUserId()) && !text.empty())
        toplists[answered.levelId] = StarLevelRules::ReadToplist(text.data(), static_cast<int>(text.size()));
    auto cached = toplists.find(answered.levelId);
    const AppToplistDto toplist = cached != toplists.end() ? cached->second : AppToplistDto();
    for (IGetLevelToplistListener* waiting : answered.listeners)
        waiting->OnGetLevelToplist(toplist);
}

void CStarLevelManager::onGetLevelsSuccess(int, const CVector<AppStarLevelDto>& result)
{
    // The server's levels are merged like any other source and cannot make a stored result worse.
    // They are not queued, since the server has them already; the event goes out only for levels
    // that changed.
    for (const AppStarLevelDto& dto : result)
    {
        CStarLevel* level = FindLevel(dto.GetId());
        if (level != nullptr && StarLevelRules::Merge(*level, CStarLevel(dto.GetId(), dto.GetScore(), dto.GetStars(),
                                                                         dto.GetLocked(), dto.GetUnlockTime())))
            CDerarEvents::StarLevelUpdated.Emit(dto.GetId());
    }
    listener.OnStarLevelSynchronizationEvent(IStarLevelManagerListener::SYNCHRONIZATION_COMPLETE);
    SaveLevels(mLevelsFileName, levels, users.GetCoreUserId());
}

void CStarLevelManager::onGetLevelsFailed(int, const Vedozorari::SRpcError&)
{
    listener.OnStarLevelSynchronizationEvent(IStarLevelManagerListener::SYNCHRONIZATION_FAILED);
}

void CStarLevelManager::onSynchronizeLevelsSuccess(int requestId)
{
    const long long user = users.GetCoreUserId();
    // Written before the pending list is shortened, so a confirmed result is on disk in at least
    // one of the two files at any moment.
    SaveLevels(mLevelsFileName, levels, user);
    for (int i = 0; i < synchronizations.GetSize(); ++i)
    {
        if (synchronizations[i].requestId != requestId)
            continue;
        // A copy, because the removal puts another element into slot i.
        const SSynchronizeData done = synchronizations[i];
        synchronizations.RemoveElementReplaceWithLast(i);
        for (int id : done.levelIds)
        {
            // One entry is removed for each id sent. If level 7 was sent once and queued again
            // meanwhile, one of its two entries stays pending.
            for (int p = 0; p < pending.GetSize(); ++p)
            {
                if (pending[p].id == id)
                {
                    pending.RemoveElementReplaceWithLast(p);
                    break;
                }
            }
        }
        break;
    }
    SaveLevels(mPendingFileName, pending, user);
}

void CStarLevelManager::onSynchronizeLevelsFailed(int requestId, const Vedozorari::SRpcError&)
{
    // Its changes stay pending; left to the next level's result they would wait for a level
    // that may never be played.
    retryAt = time.GetSecsSince1970() + RETRY_SECONDS;
    for (int i = 0; i < synchronizations.GetSize(); ++i)
    {
        if (synchronizations[i].requestId == requestId)
        {
            // With the record gone its levels no longer count as in flight, so the retry can send
            // them.
            synchronizations.RemoveElementReplaceWithLast(i);
            return;
        }
    }
}

// A retryAt of 0 means that no retry is due. It is reset before sending, so one failure leads to
// one retry; a new failure sets it again.
void CStarLevelManager::Update()
{
    if (retryAt == 0 || time.GetSecsSince1970() < retryAt)
        return;
    retryAt = 0;
    Synchronize();
}

bool CStarLevelManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    if (content.action == SInternalStateChangedContent::ACTION_USER_CHANGED)
    {
        // The old user's toplists must not be shown to the new one. RestoreKeptResults has to
        // follow ResetLevels, which empties the pending list it adds to.
        toplists.clear();
        ResetLevels();
        RestoreKeptResults();
    }
    else if (content.action == SInternalStateChangedContent::ACTION_USER_UPDATED)
    {
        // The levels in memory stay valid and are carried over to the current id: each unlocked
        // level is queued once, in place of the earlier entries, and all files are written under
        // that id.
        const long long user = users.GetCoreUserId();
        pending.Clear();
        for (const CStarLevel& level : levels)
        {
            if (!level.locked)
                pending.PushBack(level);
        }
        SaveLevels(mPendingFileName, pending, user);
        SaveLevels(mLevelsFileName, levels, user);
        for (const auto& cached : toplists)
            SaveToplist(cached.first, cached.second);
    }
    return true;
}

bool CStarLevelManager::OnConnectionEstablished(SConnectionEstablishedContent&)
{
    // Each connection sends what is pending and fetches the server's levels again.
    InvalidateLevels();
    return true;
}
} // namespace Derar
