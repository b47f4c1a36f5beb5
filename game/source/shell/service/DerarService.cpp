/*
 * Acts as the shell's entry to the game backend: calls pass to managers held by one set-up object,
 * and backend events come back as DerarService events. Initialise builds the managers and has to
 * run before AddPostInitEventListeners; until then calls find no managers and fall back to results
 * such as zero, false or an empty list. Update drives the managers frame by frame. The class also
 * keeps state of its own: toplist answers, the life in use, the paid level start and the stamps of
 * lives given to friends. A paid start runs KeepPaidLevelStart, MarkOneLifeAsInUse and
 * StartGameRound, in that order.
 */
#include "shell/service/DerarService.h"

#include "app/ICoreSystems.h"
#include "appointment/AppointmentManager.h"
#include "collection/CollectionManager.h"
#include "collection/CollectionManagerEvent.h"
#include "core/base/CLog.h"
#include "core/platform/CTime.h"
#include "core/platform/CTimer.h"
#include "core/store/CProduct.h"
#include "derar/booster/AppBoosterAmountDto.h"
#include "derar/booster/CBoosterManager.h"
#include "derar/collaboration/CCollaborationManager.h"
#include "derar/core/CDerar.h"
#include "derar/core/CDerarEvents.h"
#include "derar/gameround/CStarLevelGameRoundManager.h"
#include "derar/leveldata/CLevelDataManager.h"
#include "derar/life/CLifeManager.h"
#include "derar/lock/CLockManager.h"
#include "derar/lock/CLocks.h"
#include "derar/starlevel/CStarLevelManager.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "localstorage/LocalStorageManager.h"
#include "opengraph/OpenGraphManager.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/CollectionDescription.h"
#include "shell/model/friends/ExtendedSocialUserDto.h"
#include "shell/model/settings/ProfileSettingsModel.h"
#include "shell/service/DerarServiceBoosterUnlockedEvent.h"
#include "shell/service/DerarServiceCollaborationEvent.h"
#include "shell/service/DerarServiceCoreUserIdRefreshEvent.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/DerarServiceLevelUpdatedEvent.h"
#include "shell/service/DerarServiceMessageEvent.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "shell/service/DerarServiceSynchronisationEvent.h"
#include "shell/service/ManagerInitializationService.h"
#include "shell/service/ToplistRequest.h"
#include "store/GrellItemCategories.h"
#include "store/GrellStoreConstants.h"
#include "store/OfflineProductProvider.h"
#include "store/SPendingPurchaseData.h"
#include "store/StoreManager.h"
#include "tutorial/TutorialProgressionManager.h"
#include "vedozorari/currency/CVirtualCurrencyManager.h"
#include "vedozorari/message/CAppMessageManager.h"
#include "vedozorari/product/CProductManager.h"
#include "vedozorari/social/ISession.h"
#include "vedozorari/socialuser/CAppSocialUserManager.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

const int DerarService::BOOSTERS_NOT_TO_SEED[4] = {6100, 6101, 6104, 6105};

// Three per collaboration container: index 3 * container + unfilled slots - 1.
const Vedozorari::ProductPackageType DerarService::COLLABORATION_PRODUCT_PACKAGE_IDS[33] = {
    5251, 5252, 5253, 5254, 5255, 5256, 5257, 5258, 5259, 5260, 5261, 5262, 5263, 5264, 5265, 5266, 5267,
    5268, 5269, 5270, 5271, 5272, 5273, 5274, 5275, 5276, 5277, 5278, 5279, 5280, 5281, 5282, 5283};

// The core systems and the profile settings may both resolve to null, so later code tests them
// before use. No manager exists yet after construction; Initialise makes them.
DerarService::DerarService(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , locator(locator)
    , coreSystems(locator.Resolve<ICoreSystems>())
    , profileSettings(locator.Resolve<ProfileSettingsModel>())
    , requestTexts(coreSystems != nullptr ? coreSystems->GetLocalizationSystem() : nullptr)
{
    SetupAppointmentProductMappings();
}

// The handlers on the game-service events go with the facade (tests and tools make more than
// one in a process); the managers go with the set-up.
DerarService::~DerarService()
{
    // These events are reached through the class and not through this object, so they outlive it.
    // A handler left behind would be called on a destroyed service.
    Derar::CDerarEvents::BoosterUpdated.RemoveOwner(this);
    Derar::CDerarEvents::StarLevelUpdated.RemoveOwner(this);
    Derar::CDerarEvents::InternalStateChanged.RemoveOwner(this);
    Derar::CDerarEvents::CollaborationUpdated.RemoveOwner(this);
    if (dispatcher != nullptr)
    {
        // Both listeners are lambdas that capture this, so they have to leave the dispatcher
        // before the object goes.
        dispatcher->RemoveEventListener(CollectionManagerEvent::COLLECTION_STATUS_CHANGED, collectionStatusListener);
        dispatcher->RemoveEventListener(CollectionManagerEvent::COLLECTIBLES_UPDATED, collectiblesListener);
    }
    // Toplist requests were built on the star level manager, so they are dropped before the
    // managers are released.
    pendingToplists.clear();
    finishedToplists.Clear();
    managers = nullptr;
}

void DerarService::SetupAppointmentProductMappings()
{
    // Keys and values are fixed ids. 6168 and 6169 both lead to 6155, so a value does not always
    // point back to a single key.
    appointmentProductMapping[6165] = 6150;
    appointmentProductMapping[6166] = 6152;
    appointmentProductMapping[6167] = 6153;
    appointmentProductMapping[6168] = 6155;
    appointmentProductMapping[6169] = 6155;
}

void DerarService::DispatchEvent(const CStringId& type) { Dispatch(DerarServiceEvent(type)); }

void DerarService::DispatchPackageEvent(const CStringId& type, Vedozorari::ProductPackageType packageType,
                                        bool delivered)
{
    Dispatch(DerarServiceProductPackageEvent(type, packageType, delivered));
}

// ---- Start-up and frame

void DerarService::Initialise()
{
    // A second call returns here, which keeps the handlers below from being registered twice and
    // the managers from being rebuilt under their users.
    if (managers.Get() != nullptr)
        return;
    // Without a backend or a dispatcher the managers stay null, and the other methods treat that
    // as services being off. No completion event is sent in that case.
    CDerarManager* backend = coreSystems != nullptr ? coreSystems->GetDerarManager() : nullptr;
    if (backend == nullptr || dispatcher == nullptr)
    {
        CLog::Error("DerarService: no backend manager; the game services stay off");
        return;
    }
    managers = new ManagerInitializationService(*this, *backend, *dispatcher);

    Derar::CDerarEvents::BoosterUpdated.Add(this, &DerarService::OnBoosterAmountUpdated);
    Derar::CDerarEvents::StarLevelUpdated.Add(this, &DerarService::OnLevelUpdated);
    Derar::CDerarEvents::InternalStateChanged.Add(this, &DerarService::OnInternalStateChanged);
    collectionStatusListener =
        dispatcher->AddEventListener(CollectionManagerEvent::COLLECTION_STATUS_CHANGED, [this](const Flash::Event&)
                                     { DispatchEvent(DerarServiceEvent::COLLECTION_STATUS_CHANGED); });
    // Sent last, so a listener that calls back into the service finds the managers built and the
    // handlers in place.
    DispatchEvent(DerarServiceEvent::INITIALISATION_COMPLETE);
}

// Second step of the start-up, to be called once after Initialise. Collaboration and collectible
// updates are not forwarded before it has run, although the managers already exist.
void DerarService::AddPostInitEventListeners()
{
    if (managers.Get() == nullptr)
        return;
    Derar::CDerarEvents::CollaborationUpdated.Add(this, &DerarService::OnCollaborationUpdated);
    collectiblesListener =
        dispatcher->AddEventListener(CollectionManagerEvent::COLLECTIBLES_UPDATED, [this](const Flash::Event&)
                                     { DispatchEvent(DerarServiceEvent::COLLECTIBLES_UPDATED); });
}

void DerarService::Update(const CTimer& timer)
{
    // Requests that finished since the last frame are released here and not in their own
    // completion handler, where they are still dispatching. This comes before the manager check,
    // so the list empties in any case.
    finishedToplists.Clear();
    if (managers.Get() == nullptr)
        return;
    managers->GetDerar().Update();
    managers->GetConnectionManager().Update();
    managers->GetStarLevelManager().Update();
    managers->GetVirtualCurrencyManager().Update();
    // The time is multiplied by 1000 and goes through a 64-bit integer first, because converting a
    // double that is too large straight to unsigned int is undefined. The second cast wraps
    // instead: with a 32-bit unsigned int, a time of 4294967.5 becomes 4294967500 and arrives as
    // 204.
    managers->GetProductManager().Update(
        static_cast<unsigned int>(static_cast<unsigned long long>(timer.GetTime() * 1000.0)));
    managers->GetStoreManager().Update(timer);
    managers->GetAppointmentManager().Update(timer);
    managers->GetStaticResourceProvider().Update();
    // Asked after the managers have updated, so a replacement made during this frame's updates can
    // be announced in the same frame.
    if (managers->GetLevelDataManager().TakeReplaced())
        DispatchEvent(DerarServiceEvent::LEVEL_DATA_REPLACED);
}

void DerarService::SaveSerialisable(IJsonSerialisable& serialisable)
{
    if (managers.Get() != nullptr)
        managers->GetLocalStorageManager().Save(serialisable);
}

void DerarService::LoadSerialisable(IJsonSerialisable& serialisable)
{
    if (managers.Get() != nullptr)
        managers->GetLocalStorageManager().Load(serialisable);
}

// ---- Levels and episodes

// A paid level's charge is forgotten once its round is reported: a run ended before that has
// the round reported at its next start.
void DerarService::StartGameRound(unsigned int levelId)
{
    if (managers.Get() == nullptr)
        return;
    managers->GetGameRoundManager().start(static_cast<int>(levelId), 0);
    // The charge is reported as delivered only when MarkOneLifeAsInUse took the life for it and
    // the round is for the paid level. A round of another level skips this, yet the two resets
    // below still forget the paid start.
    if (paidStartPackage != 0 && paidStartLifeTaken && levelId == paidStartLevel)
        managers->GetVirtualCurrencyManager().OnPurchaseDelivered(paidStart.ticket);
    paidStartPackage = 0;
    paidStartLifeTaken = false;
}

// Reports the end of a round. For a level the star levels know, it first handles the publishing
// permission, the social story and the stored score; the round itself is reported last, for known
// and unknown levels alike.
void DerarService::EndGameRound(unsigned int levelId, unsigned int score, unsigned int stars,
                                Vedozorari::GameEndReason reason, bool mayAskPublish)
{
    if (managers.Get() == nullptr)
        return;
    const Derar::CStarLevel* stored = managers->GetStarLevelManager().GetLevel(static_cast<int>(levelId));
    // A level the star levels do not know is reported as played, and nothing else changes.
    if (stored != nullptr)
    {
        // Taken by value before UpdateLevel runs, since the stories below have to compare against
        // the score from before this round.
        const unsigned int storedScore = static_cast<unsigned int>(stored->score);
        const CString episodeId = GetEpisodeIdForLevel(levelId);
        if (ShouldRequestFacebookPublishPermissions(mayAskPublish, reason))
        {
            // The request is noted in the profile right after it is made, whatever the player
            // answers, so ShouldRequestFacebookPublishPermissions gives false from then on.
            RequestFacebookPublishPermissions();
            if (profileSettings != nullptr)
                profileSettings->GetFacebookSettings().SetHasRequestedPublishPermissions();
        }
        // With 5000 stored, a round of 7000 with stars publishes a high score from 5000 to 7000.
        // With nothing stored, or 7000 stored and 5000 or 7000 reached, it publishes a completed
        // level instead. A round without stars publishes neither.
        if (storedScore != 0 && storedScore < score && stars != 0)
            managers->GetOpenGraphManager().PublishOpenGraphHighScore(storedScore, score, episodeId, levelId);
        else if (stars != 0)
            managers->GetOpenGraphManager().PublishOpenGraphCompletedLevel(episodeId, levelId, static_cast<int>(score),
                                                                           static_cast<int>(stars));
        // Stars alone are not enough: the round must also have ended in success. The score is
        // handed on whether or not it beats the stored one.
        if (stars != 0 && reason == Vedozorari::GAME_END_REASON_SUCCESS)
            managers->GetStarLevelManager().UpdateLevel(static_cast<int>(levelId), static_cast<int>(score));
    }
    else
        CLog::Warning("DerarService: round end of unknown level %u; no level updated", levelId);
    managers->GetGameRoundManager().end(static_cast<int>(levelId), static_cast<int>(score), static_cast<int>(stars),
                                        reason, "");
}

CVector<Derar::CStarLevel> DerarService::GetLevels() const
{
    return managers.Get() != nullptr ? managers->GetStarLevelManager().GetLevels() : noLevels;
}

// An unknown level gives an empty record (id 0, unplayed, not locked).
Derar::CStarLevel DerarService::GetLevel(unsigned int levelId) const
{
    const Derar::CStarLevel* level =
        managers.Get() != nullptr ? managers->GetStarLevelManager().GetLevel(static_cast<int>(levelId)) : nullptr;
    return level != nullptr ? *level : Derar::CStarLevel();
}

CVector<Derar::CStarLevelDefinition> DerarService::GetLevelDefinitions() const
{
    return managers.Get() != nullptr ? managers->GetStarLevelManager().GetLevelDefinitions()
                                     : CVector<Derar::CStarLevelDefinition>();
}

CVector<Derar::CStarLevelDefinition> DerarService::GetSortedLevelDefinitions()
{
    // Sorts its own list, so the order the manager keeps is not touched. UpdateFriendProgression
    // relies on the ascending order to find the lowest and highest level.
    CVector<Derar::CStarLevelDefinition> definitions = GetLevelDefinitions();
    std::stable_sort(definitions.begin(), definitions.end(),
                     [](const Derar::CStarLevelDefinition& a, const Derar::CStarLevelDefinition& b)
                     { return a.id < b.id; });
    return definitions;
}

const Json::CJsonNode* DerarService::GetLevelData(unsigned int levelId) const
{
    if (managers.Get() == nullptr)
        return nullptr;
    // The same lookup the level check made: a level listed twice has no description.
    const Derar::CLevelData* data = managers->GetLevelDataManager().GetLevelData(static_cast<int>(levelId));
    return data != nullptr ? data->level : nullptr;
}

CVector<SP<EpisodeDefinition>> DerarService::GetEpisodeDefinitions() const
{
    if (managers.Get() == nullptr)
        return CVector<SP<EpisodeDefinition>>();
    // Episode ids are text, and comparing them as text would put 10 before 2. An id that does not
    // begin with a number counts as 0, and ids of equal value keep the order in which the manager
    // gave them.
    CVector<SP<EpisodeDefinition>> episodes = managers->GetEpisodeManager().GetEpisodeDefinitions();
    // Numeric order of the ids: 1, 2, 10.
    std::stable_sort(episodes.begin(), episodes.end(),
                     [](const SP<EpisodeDefinition>& a, const SP<EpisodeDefinition>& b)
                     { return std::atoll(a->GetId()) < std::atoll(b->GetId()); });
    return episodes;
}

SP<EpisodeDefinition> DerarService::GetEpisodeDefinition(const CString& episodeId) const
{
    // A string without a buffer gives a null pointer, which strcmp must not receive, so it is
    // compared as an empty id. The search takes the first exact match; "01" does not find "1".
    const char* wanted = episodeId.Get() != nullptr ? episodeId.Get() : "";
    for (const SP<EpisodeDefinition>& episode : GetEpisodeDefinitions())
    {
        if (std::strcmp(episode->GetId(), wanted) == 0)
            return episode;
    }
    return SP<EpisodeDefinition>();
}

// A level no episode lists has the empty episode id.
const CString& DerarService::GetEpisodeIdForLevel(unsigned int levelId) const
{
    for (const SP<EpisodeDefinition>& episode : GetEpisodeDefinitions())
    {
        for (const ObjectId& object : episode->GetObjectIds())
        {
            if (object.GetId() == static_cast<int>(levelId))
            {
                // The method returns a reference, so the id is kept in a member that outlives this
                // call. The next level that is found overwrites it: a caller that needs the id for
                // longer takes its own copy, as EndGameRound does.
                episodeIdForLevel.Set(episode->GetId());
                return episodeIdForLevel;
            }
        }
    }
    return noEpisode;
}

bool DerarService::IsEpisodeUnlocked(const CString& episodeId) const
{
    const SP<EpisodeDefinition> episode = GetEpisodeDefinition(episodeId);
    if (!episode)
        return false;
    // One level that is not locked is enough, at whatever position. A listed level that the star
    // levels do not know comes back from GetLevel as not locked and therefore also counts.
    for (const ObjectId& object : episode->GetObjectIds())
    {
        if (!GetLevel(static_cast<unsigned int>(object.GetId())).locked)
            return true;
    }
    return false;
}

bool DerarService::IsLastLevelInEpisode(unsigned int levelId) const
{
    const SP<EpisodeDefinition> episode = GetEpisodeDefinition(GetEpisodeIdForLevel(levelId));
    if (!episode || episode->GetObjectIds().GetSize() == 0)
        return false;
    // Last means last in the episode's own list, not the highest id. For a list of 11, 12, 15 only
    // level 15 gives true.
    const CVector<ObjectId>& objects = episode->GetObjectIds();
    return objects[objects.GetSize() - 1].GetId() == static_cast<int>(levelId);
}

void DerarService::RefreshLevelProgression()
{
    if (managers.Get() != nullptr)
        managers->GetStarLevelManager().InvalidateLevels();
}

// ---- Toplists and friends' progress

void DerarService::UpdateLevelToplists(const CVector<unsigned int>& levelIds, bool invalidate)
{
    if (managers.Get() == nullptr)
        return;
    outstandingToplists = levelIds.GetSize();
    for (unsigned int levelId : levelIds)
    {
        // A level whose request is still under way is not asked for again; the answer to the first
        // request fills its toplist.
        if (pendingToplists.count(levelId) != 0)
            continue;
        SP<ToplistRequest> request(new ToplistRequest(managers->GetStarLevelManager(), levelId, invalidate));
        // The request is stored and listened to before Perform, so that an answer arriving inside
        // that call already finds its pending entry and its handler.
        pendingToplists[levelId] = request;
        request->AddEventListener(ToplistRequestEvent::COMPLETE,
                                  [this](const Flash::Event& event) { OnToplistRequestComplete(event); });
        request->Perform();
    }
}

void DerarService::OnToplistRequestComplete(const Flash::Event& event)
{
    // The cast holds because this handler is registered only for the COMPLETE event of a
    // ToplistRequest.
    const ToplistRequestEvent& answer = static_cast<const ToplistRequestEvent&>(event);
    const unsigned int levelId = answer.GetLevelId();
    // The service keeps its own toplist object, so the data stays available through
    // GetLevelTopList after the request is gone.
    toplists[levelId] = SP<Derar::AppToplistDto>(new Derar::AppToplistDto(answer.GetToplist()));
    const auto pending = pendingToplists.find(levelId);
    if (pending != pendingToplists.end())
    {
        // The request is the sender of the event being handled. Erasing the pending entry could
        // drop its last reference and destroy it in the middle of its dispatch, so
        // finishedToplists holds it until the next Update.
        finishedToplists.PushBack(pending->second);
        pendingToplists.erase(pending);
    }
    --outstandingToplists;
    // The shell gets one event for the whole batch, when the count reaches zero, and not one for
    // each level.
    if (outstandingToplists == 0)
        DispatchEvent(DerarServiceEvent::TOPLISTS_UPDATED);
}

void DerarService::InvalidateLevelTopListsUpTo(unsigned int lastLevelId)
{
    if (managers.Get() == nullptr)
        return;
    // Levels count from 1 and the last one is included: 3 clears levels 1, 2 and 3, while 0 clears
    // nothing.
    for (unsigned int levelId = 1; levelId <= lastLevelId; ++levelId)
    {
        // The entry stays in the map with an empty pointer, so GetLevelTopList gives the same
        // result as for a level that was never loaded.
        toplists[levelId] = SP<Derar::AppToplistDto>();
        managers->GetStarLevelManager().InvalidateLevelToplist(static_cast<int>(levelId));
    }
}

SP<Derar::AppToplistDto> DerarService::GetLevelTopList(unsigned int levelId) const
{
    const auto found = toplists.find(levelId);
    return found != toplists.end() ? found->second : SP<Derar::AppToplistDto>();
}

void DerarService::UpdateFriendProgression()
{
    // The request covers one span, from the first to the last id, which is why the sorted list is
    // used: definitions 3, 1, 2 ask for levels 1 to 3.
    const CVector<Derar::CStarLevelDefinition> definitions = GetSortedLevelDefinitions();
    if (managers.Get() == nullptr || definitions.GetSize() == 0)
        return;
    managers->GetUserProgressionManager().GetUserProgression(definitions[0].id,
                                                             definitions[definitions.GetSize() - 1].id);
}

CVector<long long> DerarService::GetFriendProgressionUserIdsForLevelId(int levelId) const
{
    CVector<long long> userIds;
    for (const Derar::CUserProgression& entry : friendProgression)
    {
        if (entry.levelId == static_cast<long long>(levelId))
            userIds.PushBack(entry.userId);
    }
    return userIds;
}

// ---- Boosters

const CVector<Derar::AppBoosterDto>& DerarService::GetBoosters() const
{
    // The result is a reference, so the fallback has to be a member; a temporary list would be
    // gone when the caller reads it.
    return managers.Get() != nullptr ? managers->GetBoosterManager().GetBoosters() : noBoosters;
}

void DerarService::UseBooster(Vedozorari::ItemType type, const char* placement)
{
    if (managers.Get() == nullptr)
        return;
    CVector<Derar::AppBoosterAmountDto> requests;
    requests.PushBack(Derar::AppBoosterAmountDto(type, 1));
    managers->GetBoosterManager().UseBoosters(requests, placement != nullptr ? placement : "");
}

void DerarService::ClearBoosters(Vedozorari::ItemType type, unsigned long long amount)
{
    if (managers.Get() == nullptr)
        return;
    // Goes the same way as UseBooster, but takes the given amount in one request and with an empty
    // placement.
    CVector<Derar::AppBoosterAmountDto> requests;
    requests.PushBack(Derar::AppBoosterAmountDto(type, static_cast<long long>(amount)));
    managers->GetBoosterManager().UseBoosters(requests, "");
}

// ---- Lives: a level start takes a life at once; while the level runs it still counts.

void DerarService::KeepPaidLevelStart(Vedozorari::ProductPackageType package, unsigned int levelId)
{
    // First step of a paid start. The charge is copied, so a later change to lastCharges, such as
    // the erase in RefundLastCharge, leaves the kept start as it was. Without a recorded charge a
    // default one is kept.
    const std::unordered_map<int, SCharge>::const_iterator charge = lastCharges.find(package);
    paidStartPackage = package;
    paidStartLevel = levelId;
    paidStart = charge != lastCharges.end() ? charge->second : SCharge();
    paidStartLifeTaken = false;
}

int DerarService::RefundLastCharge(Vedozorari::ProductPackageType package, const char* details)
{
    const std::unordered_map<int, SCharge>::iterator charge = lastCharges.find(package);
    // Nothing is given back when no charge is recorded for the package or when it cost no soft
    // currency; the caller sees that as 0.
    if (managers.Get() == nullptr || charge == lastCharges.end() || charge->second.soft <= 0)
        return 0;
    // Copied first because the erase makes the iterator invalid. The entry goes before the refund
    // is made, so the same charge cannot be given back twice.
    const SCharge refunded = charge->second;
    lastCharges.erase(charge);
    managers->GetVirtualCurrencyManager().RefundPurchase(refunded.ticket, refunded.soft,
                                                         details != nullptr ? details : "");
    return refunded.soft;
}

// A paid level's life goes in the one write that keeps its charge as delivered.
void DerarService::MarkOneLifeAsInUse()
{
    if (managers.Get() == nullptr)
        return;
    // Set before the life is removed, so a count read during the removal already includes the life
    // in use. With 5 lives of 5, storage drops to 4 and GetLives still answers 5.
    lifeInUse = true;
    // Without a kept package, or with ticket 0, there is no charge to tie the life to, and the
    // level takes its life as an ordinary start.
    if (paidStartPackage == 0 || paidStart.ticket == 0)
    {
        managers->GetLifeManager().RemoveLives(1);
        return;
    }
    Derar::SDeliveredPurchase purchase;
    purchase.ticket = paidStart.ticket;
    purchase.package = paidStartPackage;
    purchase.levelId = static_cast<int>(paidStartLevel);
    managers->GetLifeManager().RemoveLivesForPurchase(1, purchase);
    // Tells StartGameRound that the life and the charge were written together, so that it may
    // report the purchase as delivered.
    paidStartLifeTaken = true;
    CLog::Info("Lives: the life of boss level %u is kept taken with its charge (ticket %d)", paidStartLevel,
               paidStart.ticket);
}

void DerarService::RestoreLifeInUse()
{
    if (managers.Get() == nullptr)
        return;
    // The flag goes first, because the life returns to storage: with 4 stored and one in use the
    // count is 5 before and after. Keeping the flag would count that life twice.
    lifeInUse = false;
    managers->GetLifeManager().AddLives(1);
}

void DerarService::DiscardLifeInUse()
{
    // The life already left storage when the level started, so only the flag is dropped. The
    // visible count can fall by one here without any change in the life manager, hence the event.
    lifeInUse = false;
    DispatchEvent(DerarServiceEvent::LIVES_UPDATED);
}

int DerarService::GetLives() const
{
    if (managers.Get() == nullptr)
        return 0;
    const int lives = managers->GetLifeManager().GetLives();
    // The life in use is added back for display, but never above the maximum: a life regenerated
    // during the level can bring storage to 5 of 5, and the count then stays 5 and not 6.
    return lifeInUse ? std::min(lives + 1, GetMaxLives()) : lives;
}

int DerarService::GetMaxLives() const
{
    return managers.Get() != nullptr ? managers->GetLifeManager().GetMaxLives() : 0;
}

int DerarService::GetTimeToNextRegeneration() const
{
    // The comparison uses the visible count. With 4 stored, one in use and a maximum of 5, the
    // player sees full lives, so no waiting time is given although storage is below the maximum.
    if (managers.Get() == nullptr || GetLives() == managers->GetLifeManager().GetMaxLives())
        return 0;
    return static_cast<int>(managers->GetLifeManager().GetTimeToNextRegeneration());
}

void DerarService::AddLives(int count)
{
    if (managers.Get() == nullptr)
        return;
    managers->GetLifeManager().AddLives(count);
    DispatchEvent(DerarServiceEvent::LIVES_UPDATED);
}

void DerarService::SendLifeRequest(CVector<long long> userIds)
{
    if (managers.Get() == nullptr)
        return;
    if (!IsFacebookConnected())
    {
        // While not connected, the call only starts a connection. The request is not kept for
        // later, so the caller has to send it again once connected.
        FacebookConnect(true);
        return;
    }
    if (userIds.GetSize() == 0)
        return;
    SocialRequestTexts::Text title;
    SocialRequestTexts::Text message;
    requestTexts.GetRequestLife(title, message);
    managers->GetLifeManager().SendRequestLifeToMultipleUsers(userIds, title.begin(), message.begin(), nullptr);
}

bool DerarService::CanSendGiveLifeTo(long long userId) const
{
    // Decides whether a life may be sent to this user now. The player's own id is refused; a user
    // who is neither the player nor a known friend is allowed without looking at a stamp.
    const SP<Vedozorari::CAppSocialUser> current = GetCurrentSocialUser();
    if (current && current->userId == userId)
        return false;
    const SP<Vedozorari::CAppSocialUser> user = GetSocialUser(userId);
    if (!user)
        return true;
    if (profileSettings == nullptr)
        return true;
    const long long stamp =
        profileSettings->GetLifeStorage().GetLastSendGiveLifeTimeStampForUserId(GetGiveLifeStampKey(userId).Get());
    // The value -1 stands for no earlier send to this user.
    if (stamp == -1)
        return true;
    // The age must exceed a day: a stamp exactly ONE_DAY_SECONDS old still refuses.
    return CTime::GetSecsSince1970() - stamp > ONE_DAY_SECONDS;
}

CString DerarService::GetGiveLifeStampKey(long long userId) const
{
    const SP<Vedozorari::CAppSocialUser> user = GetSocialUser(userId);
    // The network id is preferred as the key. Where it is missing, the key is made from the core
    // id, so user 42 gets "core:42"; the buffer has room for any long long.
    if (user && user->externalUserId.Get() != nullptr && user->externalUserId.Get()[0] != '\0')
        return user->externalUserId;
    // Network ids are digits only: this prefix never meets one.
    char key[40];
    std::snprintf(key, sizeof(key), "core:%lld", userId);
    return CString(key);
}

void DerarService::SendGiveLifeTo(CVector<long long> userIds)
{
    if (managers.Get() == nullptr)
        return;
    // Users who may not receive a life yet are left out without a message, and if nobody remains
    // the call ends with no send and no event.
    CVector<long long> allowed;
    for (long long userId : userIds)
    {
        if (CanSendGiveLifeTo(userId))
            allowed.PushBack(userId);
    }
    if (allowed.GetSize() == 0)
        return;
    SocialRequestTexts::Text title;
    SocialRequestTexts::Text message;
    requestTexts.GetGiveLife(title, message);
    // Stamped before the send, so that a second tap meanwhile sends nothing twice; put back when
    // the send does not leave.
    const long long now = CTime::GetSecsSince1970();
    // The list belongs to the flow under way. If one is running, its stamps stay at the front and
    // the new ones are added behind them; otherwise leftovers are cleared so they cannot be
    // restored by mistake.
    if (!giveLifeInFlight)
        giveLifeStamps.clear();
    for (long long userId : allowed)
    {
        if (profileSettings == nullptr)
            break;
        const CString key = GetGiveLifeStampKey(userId);
        // The old stamp is saved next to its key before it is overwritten, since that is the value
        // a failed send has to put back.
        giveLifeStamps.push_back(SGiveLifeStamp{
            userId, key, profileSettings->GetLifeStorage().GetLastSendGiveLifeTimeStampForUserId(key.Get())});
        profileSettings->GetLifeStorage().SetLastSendGiveLifeTimeStampForUserId(key.Get(), now);
    }
    // The flag is read before the send and again after it. Only a change from not running to
    // running shows that this send started; if a flow was already running, this one counts as
    // dropped.
    const bool running = giveLifeInFlight;
    giveLifeStarting = true;
    managers->GetLifeManager().SendGiveLifeToMultipleUsers(allowed, title.begin(), message.begin(), nullptr);
    giveLifeStarting = false;
    if (!giveLifeInFlight || running)
    {
        // Dropped: no helper, or another flow under way (whose end must not settle these).
        CLog::Warning("DerarService: a life for %d friends was not sent: no send could start",
                      static_cast<int>(allowed.GetSize()));
        if (!running)
        {
            RestoreGiveLifeStamps();
        }
        else if (profileSettings != nullptr)
        {
            // Only the stamps added by this call are undone. With 2 from the running flow and 3
            // new ones, entries 2 to 4 get their old values back and the list shrinks to 2, so the
            // running flow can still settle its own.
            for (size_t i = giveLifeStamps.size() - allowed.GetSize(); i < giveLifeStamps.size(); ++i)
                profileSettings->GetLifeStorage().SetLastSendGiveLifeTimeStampForUserId(giveLifeStamps[i].key.Get(),
                                                                                        giveLifeStamps[i].replaced);
            giveLifeStamps.resize(giveLifeStamps.size() - allowed.GetSize());
        }
        // Sent because the stamps have changed back, so views that ask CanSendGiveLifeTo can read
        // them again.
        DispatchEvent(DerarServiceEvent::TOPLISTS_UPDATED);
        return;
    }
    // Stories are published only for a send that started. Users without a network id are passed
    // over, as there is no one to name in the story.
    for (const CString& externalId : GetExternalIdsFromUserIds(allowed))
    {
        if (externalId.Get() != nullptr && externalId.Get()[0] != '\0')
            managers->GetOpenGraphManager().PublishOpenGraphGaveLife(externalId);
    }
}

// Puts old stamps back after a send that did not reach everyone. Users in reached keep their new
// stamp; a null list restores all. The list is emptied in any case, and the result tells whether a
// stamp was written.
bool DerarService::RestoreGiveLifeStamps(const CVector<long long>* reached)
{
    bool restored = false;
    if (profileSettings != nullptr)
    {
        // Newest first: a key stamped twice gets its oldest value back.
        for (size_t i = giveLifeStamps.size(); i-- > 0;)
        {
            if (reached != nullptr &&
                std::find(reached->begin(), reached->end(), giveLifeStamps[i].userId) != reached->end())
                continue;
            profileSettings->GetLifeStorage().SetLastSendGiveLifeTimeStampForUserId(giveLifeStamps[i].key.Get(),
                                                                                    giveLifeStamps[i].replaced);
            restored = true;
        }
    }
    giveLifeStamps.clear();
    return restored;
}

CVector<CString> DerarService::GetExternalIdsFromUserIds(const CVector<long long>& userIds) const
{
    CVector<CString> ids;
    if (managers.Get() == nullptr)
        return ids;
    // Ids that are not among the friends are skipped, so the result can be shorter than the input
    // and positions in the two lists need not match.
    for (long long userId : userIds)
    {
        const Vedozorari::CAppSocialUser* user = managers->GetSocialUserManager().GetFriendById(userId);
        if (user != nullptr)
            ids.PushBack(user->externalUserId);
    }
    return ids;
}

// ---- Collaboration

CVector<Derar::CCollaborationContainer> DerarService::GetCollaborationContainers() const
{
    CVector<Derar::CCollaborationContainer> containers;
    if (managers.Get() == nullptr)
        return containers;
    const Derar::CCollaborationContainerMap& map = managers->GetCollaborationManager().GetCollaborationContainers();
    for (const auto& entry : map.GetEntries())
        containers.PushBack(entry.value);
    return containers;
}

int DerarService::GetNumberOfUnfilledSlotsForCollaboration(unsigned int containerId) const
{
    const Derar::CCollaborationContainer* container =
        managers.Get() != nullptr
            ? managers->GetCollaborationManager().GetCollaborationContainer(static_cast<int>(containerId))
            : nullptr;
    if (container == nullptr)
        return 0;
    int unfilled = 0;
    for (const Derar::CCollaborationSlot& slot : container->slots)
        unfilled += slot.filled ? 0 : 1;
    return unfilled;
}

void DerarService::AddPurchasedCollaboration(unsigned int containerId)
{
    // The count is taken once, before the loop, because filling a slot changes it. Without
    // managers it is 0, which also keeps the loop from touching them.
    const int unfilled = GetNumberOfUnfilledSlotsForCollaboration(containerId);
    for (int i = 0; i < unfilled; ++i)
        managers->GetCollaborationManager().AddPurchasedCollaboration(static_cast<int>(containerId));
}

// A container above 10, or one without an unfilled slot, has no package: 0, logged.
Vedozorari::ProductPackageType DerarService::GetProductPackageIdForCollaboration(unsigned int containerId) const
{
    const int unfilled = GetNumberOfUnfilledSlotsForCollaboration(containerId);
    // These bounds keep the index inside the table of 33. The unsigned comparison also covers ids
    // that were negative before their conversion.
    if (containerId > static_cast<unsigned int>(MAX_COLLABORATION_CONTAINER_ID) || unfilled < 1 || unfilled > 3)
    {
        CLog::Warning("DerarService: no collaboration package for container %u with %d unfilled slots", containerId,
                      unfilled);
        return 0;
    }
    // Container 2 with one unfilled slot gives index 6 and package 5257; container 10 with three
    // gives index 32, the last entry, 5283.
    return COLLABORATION_PRODUCT_PACKAGE_IDS[3 * containerId + static_cast<unsigned int>(unfilled) - 1];
}

bool DerarService::HasFriendHelpedForCollaboration(int containerId, long long userId)
{
    const Derar::CCollaborationContainer* container =
        managers.Get() != nullptr ? managers->GetCollaborationManager().GetCollaborationContainer(containerId)
                                  : nullptr;
    if (container == nullptr)
        return false;
    for (const Derar::CCollaborationSlot& slot : container->slots)
    {
        if (slot.friendId == userId)
            return true;
    }
    return false;
}

// Finds the level a collaboration opens by walking the locks backwards: from each level to the
// locks that target it, from an and-lock to its inputs, and from a collaboration lock among them
// to its container ids. The first level that matches wins, and -1 means none does.
int DerarService::GetLevelIdAfterCollaboration(unsigned int containerId) const
{
    if (managers.Get() == nullptr)
        return -1;
    const Derar::CLockManager& locks = managers->GetLockManager();
    for (const Derar::CStarLevel& level : GetLevels())
    {
        // The list is ours to delete, also when the search returns from inside it.
        const std::unique_ptr<const CVector<Derar::ILock*>> targeting(
            locks.GetLocksForTarget(static_cast<unsigned long>(level.id)));
        if (targeting == nullptr)
            continue;
        for (Derar::ILock* lock : *targeting)
        {
            if (dynamic_cast<Derar::CAndLock*>(lock) == nullptr)
                continue;
            for (Derar::ILockItem* input : lock->GetInputs())
            {
                // An input that is not a lock may give null here; the dynamic_cast then yields
                // null as well and the input is skipped.
                Derar::ILock* inner = locks.GetLockById(static_cast<unsigned long>(input->GetId()));
                if (dynamic_cast<Derar::CCollaborationLock*>(inner) == nullptr)
                    continue;
                for (Derar::ILockItem* innerInput : inner->GetInputs())
                {
                    if (innerInput->GetId() == static_cast<int>(containerId))
                        return level.id;
                }
            }
        }
    }
    return -1;
}

bool DerarService::HasCurrentUserReachedCollaboration(unsigned int containerId) const
{
    const int levelId = GetLevelIdAfterCollaboration(containerId);
    if (levelId < 0)
        return false;
    // Reached means that the level numbered just before the one behind the collaboration has a
    // score. If the collaboration opens level 36, level 35 decides.
    return GetLevel(static_cast<unsigned int>(levelId - 1)).score > 0;
}

bool DerarService::HasCurrentUserPassedCollaboration(unsigned int containerId) const
{
    const int levelId = GetLevelIdAfterCollaboration(containerId);
    if (levelId < 0)
        return false;
    // The managers need no test here: without them the search above gives -1 and the method has
    // already returned.
    const Derar::CStarLevel* level = managers->GetStarLevelManager().GetLevel(levelId);
    return level != nullptr && !level->locked;
}

void DerarService::RefreshCollaboration()
{
    if (managers.Get() != nullptr)
        managers->GetCollaborationManager().ForceSyncWithServer();
}

void DerarService::RequestCollaboration(unsigned int containerId, const CVector<SP<ExtendedSocialUserDto>>& friends)
{
    if (managers.Get() == nullptr || friends.GetSize() == 0)
        return;
    CVector<long long> userIds;
    for (const SP<ExtendedSocialUserDto>& user : friends)
        userIds.PushBack(user->GetUserId());
    SocialRequestTexts::Text title;
    SocialRequestTexts::Text message;
    requestTexts.GetRequestCollaboration(title, message);
    // All friends get the request in one call, and the network id of the first friend goes along
    // as the last argument. The early return for an empty list is what makes that access valid.
    managers->GetCollaborationManager().SendRequestCollaborationToMultipleUsers(
        static_cast<int>(containerId), userIds, title.begin(), message.begin(), friends[0]->GetExternalUserId());
}

void DerarService::SendCollaborationRequest(int containerId, CVector<long long>& userIds)
{
    if (managers.Get() == nullptr)
        return;
    if (!IsFacebookConnected())
    {
        // As in SendLifeRequest, the request itself is dropped and has to be made again once
        // connected; here the connection is asked for with the silent flag off.
        FacebookConnect(false);
        return;
    }
    // Help asked of no friends sends nothing.
    if (userIds.GetSize() == 0)
        return;
    SocialRequestTexts::Text title;
    SocialRequestTexts::Text message;
    requestTexts.GetRequestCollaboration(title, message);
    managers->GetCollaborationManager().SendRequestCollaborationToMultipleUsers(containerId, userIds, title.begin(),
                                                                                message.begin(), nullptr);
}

void DerarService::AddFriendCollaboration(int containerId, long long userId)
{
    if (managers.Get() != nullptr)
        managers->GetCollaborationManager().AddFriendCollaboration(containerId, userId);
}

void DerarService::SendResponseCollaboration(long long userId, int containerId)
{
    if (managers.Get() == nullptr)
        return;
    SocialRequestTexts::Text title;
    SocialRequestTexts::Text message;
    requestTexts.GetSendCollaboration(title, message);
    managers->GetCollaborationManager().SendResponseCollaboration(containerId, userId, title.begin(), message.begin(),
                                                                  nullptr);
}

bool DerarService::OnCollaborationUpdated(int containerId)
{
    Dispatch(DerarServiceCollaborationEvent(DerarServiceCollaborationEvent::COLLABORATION_UPDATED, containerId));
    return true;
}

// ---- Currencies

int DerarService::GetHardCurrencyBalance() const
{
    return managers.Get() != nullptr ? managers->GetVirtualCurrencyManager().GetHardCurrencyBalance() : 0;
}

int DerarService::GetSoftCurrencyBalance() const
{
    return managers.Get() != nullptr ? managers->GetVirtualCurrencyManager().GetSoftCurrencyBalance() : 0;
}

void DerarService::AddSoftCurrency(int amount, const char* details)
{
    if (managers.Get() != nullptr)
        managers->GetVirtualCurrencyManager().PayoutSoftCurrency(amount, details != nullptr ? details : "");
}

void DerarService::AddSoftCurrencyForLevelResult(int amount, const char* details, unsigned int levelId,
                                                 unsigned int score)
{
    if (managers.Get() != nullptr)
        managers->GetVirtualCurrencyManager().PayoutSoftCurrencyForLevel(
            amount, details != nullptr ? details : "", static_cast<int>(levelId), static_cast<int>(score));
}

void DerarService::RefreshCurrencyBalance()
{
    if (managers.Get() == nullptr)
        return;
    // Announced before the refresh begins, so listeners see the start first even if the balance is
    // answered within the call.
    Dispatch(DerarServiceSynchronisationEvent(DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_STARTED));
    managers->GetVirtualCurrencyManager().RefreshBalance();
}

// ---- Connection

bool DerarService::IsFacebookConnected() const { return connectionState == Derar::CONNECTED_TO_SOCIAL_NETWORK; }

void DerarService::FacebookConnect(bool silent)
{
    // Uses the connection state held by the service, so a connect while connected does nothing.
    // ConnectToStoredNetwork makes no such test.
    if (managers.Get() != nullptr && !IsFacebookConnected())
        managers->GetDerar().ConnectToSocialNetwork(silent);
}

void DerarService::FacebookDisconnect()
{
    if (managers.Get() != nullptr && IsFacebookConnected())
        managers->GetDerar().DisconnectFromSocialNetwork();
}

void DerarService::ConnectToStoredNetwork(bool silent)
{
    if (managers.Get() != nullptr)
        managers->GetDerar().Connect(silent);
}

bool DerarService::IsSilentReconnectAllowed()
{
    return managers.Get() != nullptr && managers->GetConnectionManager().IsSilentReconnectAllowed();
}

// ---- Messages and friends

void DerarService::CheckForNewMessages()
{
    if (managers.Get() == nullptr)
        return;
    // The start is announced before the check, for the same reason as in RefreshCurrencyBalance.
    Dispatch(DerarServiceSynchronisationEvent(DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_STARTED));
    managers->GetMessageManager().CheckForNewMessages();
}

SP<Vedozorari::CAppSocialUser> DerarService::GetCurrentSocialUser() const
{
    if (managers.Get() == nullptr)
        return SP<Vedozorari::CAppSocialUser>();
    return SP<Vedozorari::CAppSocialUser>(
        new Vedozorari::CAppSocialUser(*managers->GetSocialUserManager().GetCurrentUser()));
}

SP<Vedozorari::CAppSocialUser> DerarService::GetSocialUser(long long userId) const
{
    if (managers.Get() == nullptr)
        return SP<Vedozorari::CAppSocialUser>();
    // The player is not looked up among the friends but compared first. Callers receive a copy, so
    // changes to it do not reach the manager's record.
    const Vedozorari::CAppSocialUser* current = managers->GetSocialUserManager().GetCurrentUser();
    if (current != nullptr && current->userId == userId)
        return SP<Vedozorari::CAppSocialUser>(new Vedozorari::CAppSocialUser(*current));
    const Vedozorari::CAppSocialUser* user = managers->GetSocialUserManager().GetFriendById(userId);
    if (user == nullptr)
        return SP<Vedozorari::CAppSocialUser>();
    SP<Vedozorari::CAppSocialUser> copy(new Vedozorari::CAppSocialUser(*user));
    // Missing names are filled in on the copy only, and only for friends; the player's own record
    // above is returned with its names as they are.
    if (copy->name.Get() == nullptr || copy->name.Get()[0] == '\0')
        copy->name.Set("Unknown");
    if (copy->firstName.Get() == nullptr || copy->firstName.Get()[0] == '\0')
        copy->firstName.Set("Unknown");
    return copy;
}

CVector<Vedozorari::CAppSocialUser> DerarService::GetFriends() const
{
    CVector<Vedozorari::CAppSocialUser> friends;
    if (managers.Get() == nullptr)
        return friends;
    const Vedozorari::CAppSocialUserMap& map = managers->GetSocialUserManager().GetFriends();
    for (const auto& entry : map.GetEntries())
        friends.PushBack(entry.value);
    return friends;
}

// ---- Appointments, collections, tutorials

CVector<AppAppointmentItemDto> DerarService::GetAppointmentItems()
{
    return managers.Get() != nullptr ? managers->GetAppointmentManager().GetAppointments()
                                     : CVector<AppAppointmentItemDto>();
}

void DerarService::UseAppointmentItem(Vedozorari::ItemType type, const char* details)
{
    if (managers.Get() != nullptr)
        managers->GetAppointmentManager().UseAppointment(type, 1, details);
}

double DerarService::GetLastAppointmentUpdateTime(Vedozorari::ItemType type)
{
    return managers.Get() != nullptr ? managers->GetAppointmentManager().GetLastUpdateTime(type) : 0.0;
}

const AppCollectiblesDto& DerarService::GetCollectibles() const
{
    return managers.Get() != nullptr ? managers->GetCollectionManager().GetCollectibles() : noCollectibles;
}

void DerarService::AddCollectibles(const CVector<long long>& ids, unsigned int levelId, const CString& placement)
{
    if (managers.Get() != nullptr)
        managers->GetCollectionManager().AddCollectible(ids, levelId, placement);
}

bool DerarService::OwnsCollectible(long long id) const
{
    // Searches the whole list of owned ids, so the cost grows with the collection and
    // IsCollectionComplete pays it once per required id.
    for (long long owned : GetCollectibles().GetCollectibles())
    {
        if (owned == id)
            return true;
    }
    return false;
}

bool DerarService::TakeCollectiblesFetched()
{
    return managers.Get() != nullptr && managers->GetCollectionManager().TakeCollectiblesFetched();
}

bool DerarService::IsCollectionComplete(const CollectionDescription& description) const
{
    // Judged from the owned collectibles, not from the list of completed collections. The first
    // missing id ends the search, and a description that requires nothing counts as complete.
    for (unsigned int id : description.GetRequiredCollectibleIds())
    {
        if (!OwnsCollectible(static_cast<long long>(id)))
            return false;
    }
    return true;
}

const CVector<AppCollectionStatusDto>& DerarService::GetCompletedCollections() const
{
    return managers.Get() != nullptr ? managers->GetCollectionManager().GetCompletedCollections() : noCollections;
}

void DerarService::CompleteCollection(unsigned int collectionId)
{
    if (managers.Get() != nullptr)
        managers->GetCollectionManager().CompleteCollection(collectionId);
}

void DerarService::RedeemCollectionReward(unsigned int collectionId, const CString& placement)
{
    if (managers.Get() != nullptr)
        managers->GetCollectionManager().RedeemCollectionReward(collectionId, placement);
}

bool DerarService::IsTutorialCompleted(int id) const
{
    // Without managers a tutorial counts as not completed, so a caller that asks too early would
    // take it as still to be shown.
    return managers.Get() != nullptr && managers->GetTutorialProgressionManager().IsTutorialCompleted(id);
}

bool DerarService::IsTutorialGroupCompleted(int group) const
{
    return managers.Get() != nullptr && managers->GetTutorialProgressionManager().IsTutorialGroupCompleted(group);
}

void DerarService::TutorialGroupCompleted(int group)
{
    if (managers.Get() != nullptr)
        managers->GetTutorialProgressionManager().TutorialGroupCompleted(group);
}

// ---- Publishing permission

bool DerarService::ShouldRequestFacebookPublishPermissions(bool mayAsk, Vedozorari::GameEndReason reason) const
{
    // Asks at most once per profile, and only after a successful round whose caller allows it.
    // These tests come first, so the session is not touched otherwise. The managers must exist,
    // which EndGameRound has checked.
    if (profileSettings == nullptr || profileSettings->GetFacebookSettings().HasRequestedPublishPermissions() ||
        reason != Vedozorari::GAME_END_REASON_SUCCESS || !mayAsk)
        return false;
    Social::ISession* session = managers->GetConnectionManager().GetSession();
    if (session == nullptr)
        return false;
    CVector<const char*> permissions;
    permissions.PushBack("publish_actions");
    // A player who has already granted the permission is not asked again.
    return !session->HasPermissions(permissions);
}

void DerarService::RequestFacebookPublishPermissions()
{
    Social::ISession* session = managers->GetConnectionManager().GetSession();
    if (session == nullptr)
        return;
    CVector<const char*> permissions;
    permissions.PushBack("publish_actions");
    session->RequestPublishPermissions(permissions);
}
