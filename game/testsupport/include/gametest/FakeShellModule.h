/*
 * Lets shell code run without real screens or a backend. The fake modules fill the place of a
 * screen, and the command passes a ready one into the inherited switching path instead of building
 * it. The services fake is driven through its public fields: a test fills them, the shell reads
 * them through the getters, and requests are appended as text to lists the test compares. Most
 * requests do not change what the getters return, and the listener callbacks do nothing, so a test
 * that needs an answer has to set the field or raise the event itself.
 */
#pragma once
// Headless stand-ins for the shell's neighbours: a screen module known only by its name, one of
// any communication class with a context that records its start-up and updates, a switch
// command that sets a given module, and a game-services fake that counts its calls.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
#include "gametest/MakeVector.h"
#include "localstorage/LocalStorageManager.h"
#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/Communication.h"
#include "shell/IModule.h"
#include "shell/controller/ChangeToModuleCommand.h"
#include "shell/model/CollectionDescription.h"
#include "shell/model/OnScreen.h"
#include "shell/model/ScreenLife.h"
#include "shell/service/IDerarService.h"
#include "vedozorari-common/money/Money.h"
#include "vedozorari/socialuser/CAppSocialUser.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// Counts its starts and updates; onStartup runs inside Startup, as a module's start-up
// commands would.
class FakeModuleContext : public Robotlegs::Context
{
public:
    explicit FakeModuleContext(Robotlegs::ServiceLocator& locator) : Robotlegs::Context(locator) {}

    // Replaces the base class's start-up without calling it. The count is raised before the hook
    // runs, so a hook sees its own start counted: 1 on the first call.
    void Startup() override
    {
        ++startups;
        if (onStartup)
            onStartup();
    }
    // As with Startup, the base class's version is not called and the hook sees the count already
    // raised.
    void Shutdown() override
    {
        ++shutdowns;
        if (onShutdown)
            onShutdown();
    }
    void Update(const CTimer&) override { ++updates; }

    int startups = 0;
    int shutdowns = 0;
    int updates = 0;
    // The hooks may stay empty. What they capture has to live as long as the context can be
    // started or shut down.
    std::function<void()> onStartup;
    std::function<void()> onShutdown;
};

// A screen module known only by its name.
class NamedModule : public IModule
{
public:
    explicit NamedModule(const char* name) : name(name) {}
    const CVector<CString>& GetRequiredAssetUrls() const override { return urls; }
    // There is no communication, scene object or context behind this module, so it suits only code
    // that looks at names or copes with these being null.
    SP<Communication> GetCommunication() override { return SP<Communication>(); }
    const CStringId& GetMusicSoundId() const override { return music; }
    CSceneObject* GetSceneObject() override { return nullptr; }
    Robotlegs::Context* GetContext() override { return nullptr; }
    const CStringId& GetModuleName() const override { return name; }

private:
    CStringId name;
    // The music id and the list of urls are left empty; they exist because the interface returns
    // references and needs something to refer to.
    CStringId music;
    CVector<CString> urls;
};

// A module whose communication is a TCommunication; destroyed reports through the flag given.
template <typename TCommunication>
class FakeModule : public IModule
{
public:
    // The flag is only ever set to true, so the caller starts it at false and keeps it alive
    // longer than the module.
    explicit FakeModule(const CStringId& music = CStringId(), bool* destroyed = nullptr)
        : music(music), destroyed(destroyed)
    {
        // The dispatcher goes in first, since the context and the communication are built from
        // this locator and may look it up.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        context = new FakeModuleContext(locator);
        // TCommunication needs a constructor that takes the locator and must convert to
        // Communication. Models it reads in its constructor would have to be there already, while
        // those read later can be added through GetLocator.
        communication = SP<TCommunication>(new TCommunication(locator));
    }
    ~FakeModule() override
    {
        // The context is deleted here, while the locator and dispatcher it was made with still
        // exist; they are destroyed after this body.
        delete context;
        // Set only when the module is really destroyed, so a test can tell whether some SP still
        // holds it.
        if (destroyed != nullptr)
            *destroyed = true;
    }

    const CVector<CString>& GetRequiredAssetUrls() const override { return assetUrls; }
    SP<Communication> GetCommunication() override { return communication; }
    const CStringId& GetMusicSoundId() const override { return music; }
    CSceneObject* GetSceneObject() override { return nullptr; }
    Robotlegs::Context* GetContext() override { return context; }
    const CStringId& GetModuleName() const override { return name; }
    ScreenLife* GetScreenLife() override { return &life; }

    // The reference is good only while the module lives.
    TCommunication& GetTypedCommunication() { return *communication; }
    FakeModuleContext& GetFakeContext() { return *context; }
    // The module's own locator, for the models its communication reads.
    Robotlegs::ServiceLocator& GetLocator() { return locator; }
    Flash::EventDispatcher& GetDispatcher() { return dispatcher; }

private:
    CStringId music;
    bool* destroyed;
    // Not set by the constructor, so modules of this kind cannot be told apart by name;
    // NamedModule is the one for that.
    CStringId name;
    CVector<CString> assetUrls;
    // Counts as a level screen whatever the communication class is.
    ScreenLife life{EScreen::LEVEL};
    // Keep this order: members are destroyed from the last to the first, so the module lets go of
    // the communication before the locator, and the locator before the dispatcher it refers to.
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    FakeModuleContext* context;
    SP<TCommunication> communication;
};

// Sets the module it is given, as a real switch sets the module it builds.
class ChangeToGivenModuleCommand : public ChangeToModuleCommand
{
public:
    // The base command is told the target is a level, whatever module is given.
    ChangeToGivenModuleCommand(Robotlegs::ServiceLocator& locator, const SP<IModule>& given)
        : ChangeToModuleCommand(locator, EScreen::LEVEL), given(given)
    {
    }

    // Building is skipped but the inherited loading step is not. The fake modules above list no
    // required assets.
    void Execute() override { LoadAssetsAndSetModule(given); }

private:
    // Keeps the module alive at least as long as the command.
    SP<IModule> given;
};

// Answers every operation with its neutral value and hears nothing; counts what the shell's
// tests look at.
class FakeDerarService : public IDerarService
{
public:
    void Update(const CTimer&) override { ++updates; }
    void FacebookDisconnect() override { ++disconnects; }

    // The real services announce their initialisation before Initialise returns.
    void Initialise() override
    {
        if (onInitialise)
            onInitialise();
    }
    void AddPostInitEventListeners() override { ++postInitListenerAdds; }
    // Rounds are logged as text, so the order between rounds, lives and payments can be compared
    // in one list: level 12 gives "start 12".
    void StartGameRound(unsigned int levelId) override { calls.push_back("start " + std::to_string(levelId)); }
    void EndGameRound(unsigned int levelId, unsigned int score, unsigned int stars, Vedozorari::GameEndReason reason,
                      bool isBoss) override
    {
        // The reason goes in as its number, and the last word appears only for a boss: "end 7
        // score 1200 stars 2 reason 0 boss".
        calls.push_back("end " + std::to_string(levelId) + " score " + std::to_string(score) + " stars " +
                        std::to_string(stars) + " reason " + std::to_string(reason) + (isBoss ? " boss" : ""));
    }
    // Separate from starLevels, which GetLevel reads: a level put into one is not seen through the
    // other.
    CVector<Derar::CStarLevel> GetLevels() const override { return backendLevels; }
    Derar::CStarLevel GetLevel(unsigned int levelId) const override
    {
        // Looked up with find, so asking about an unknown level adds nothing; it gives a default
        // level.
        const std::map<unsigned int, Derar::CStarLevel>::const_iterator level = starLevels.find(levelId);
        return level != starLevels.end() ? level->second : Derar::CStarLevel();
    }
    CVector<Derar::CStarLevelDefinition> GetLevelDefinitions() const override
    {
        return CVector<Derar::CStarLevelDefinition>();
    }
    CVector<Derar::CStarLevelDefinition> GetSortedLevelDefinitions() override
    {
        return CVector<Derar::CStarLevelDefinition>();
    }
    const Json::CJsonNode* GetLevelData(unsigned int) const override { return nullptr; }
    CVector<SP<EpisodeDefinition>> GetEpisodeDefinitions() const override { return episodes; }
    // Finds nothing even for an episode listed in episodes; only the whole list can be read.
    SP<EpisodeDefinition> GetEpisodeDefinition(const CString&) const override { return SP<EpisodeDefinition>(); }
    // Every level is in the one episode here, unless it has its own.
    const CString& GetEpisodeIdForLevel(unsigned int levelId) const override
    {
        const std::map<unsigned int, CString>::const_iterator own = episodeIds.find(levelId);
        // Both choices are stored strings, so the returned reference points into the fake and not
        // at a temporary. It holds as long as that entry stays in place.
        return own != episodeIds.end() ? own->second : episodeIdForLevels;
    }
    bool IsEpisodeUnlocked(const CString& id) const override
    {
        // Compares the text of the ids. The list is independent of episodes, so an id can be
        // unlocked here without being defined there.
        for (const std::string& unlocked : unlockedEpisodes)
        {
            if (unlocked == id.Get())
                return true;
        }
        return false;
    }
    // With the default of 0, no level from 1 upwards is the last of its episode.
    bool IsLastLevelInEpisode(unsigned int levelId) const override { return levelId == lastLevelInEpisode; }
    CVector<Vedozorari::ItemType> GetItemTypeIdsInProductPackage(Vedozorari::ProductPackageType) const override
    {
        return CVector<Vedozorari::ItemType>();
    }
    int GetAmountOfItemTypeInProductPackage(Vedozorari::ItemType, Vedozorari::ProductPackageType) const override
    {
        return 0;
    }
    void UpdateLevelToplists(const CVector<unsigned int>& levelIds, bool invalidate) override
    {
        // One entry for each level: 4 and 5 with invalidate give "update 4 fresh" and "update 5
        // fresh". An empty list leaves no trace.
        for (unsigned int id : levelIds)
            requests.push_back("update " + std::to_string(id) + (invalidate ? " fresh" : ""));
    }
    void InvalidateLevelTopListsUpTo(unsigned int lastLevelId) override
    {
        // Goes to requests and not to calls, so the order between entries of the two lists cannot
        // be read back.
        requests.push_back("invalidate " + std::to_string(lastLevelId));
    }
    SP<Derar::AppToplistDto> GetLevelTopList(unsigned int) const override { return SP<Derar::AppToplistDto>(); }
    const CVector<Derar::AppBoosterDto>& GetBoosters() const override { return boosters; }
    void UseBooster(Vedozorari::ItemType type, const char* placement) override
    {
        // The placement is appended as a C string and must not be null. The boosters list is not
        // changed by the use.
        calls.push_back("use " + std::to_string(type) + " " + placement);
    }
    void SendGiveBoosterTo(const CVector<unsigned int>&, unsigned int, unsigned int, const CString&) override {}
    bool CanSendGiveBoosterTo(long long) const override { return false; }
    void ClearBoosters(Vedozorari::ItemType type, unsigned long long amount) override
    {
        // Type and amount are joined by an x, so two of type 3 read "3x2". These are kept in their
        // own list, apart from calls.
        clearedBoosters.push_back(std::to_string(type) + "x" + std::to_string(amount));
    }
    // These life operations only leave a log entry; GetLives keeps returning the value the test
    // set.
    void MarkOneLifeAsInUse() override { calls.push_back("life in use"); }
    void RestoreLifeInUse() override { calls.push_back("life restored"); }
    void DiscardLifeInUse() override { calls.push_back("life discarded"); }
    void FreeBossOptionSelected(unsigned int levelId) override
    {
        calls.push_back("free boss " + std::to_string(levelId));
    }
    void SendLifeRequest(CVector<long long> userIds) override { Record("ask lives", userIds); }
    int GetLives() const override { return lives; }
    int GetMaxLives() const override { return 0; }
    int GetTimeToNextRegeneration() const override { return 0; }
    // Adding 3 to the default 5 logs "add lives 3" and still leaves 5. A test that needs the new
    // number sets lives itself.
    void AddLives(int count) override { calls.push_back("add lives " + std::to_string(count)); }
    bool CanSendGiveLifeTo(long long) const override { return canSendGiveLife; }
    void SendGiveLifeTo(CVector<long long> userIds) override { Record("give life", userIds); }
    CVector<Derar::CCollaborationContainer> GetCollaborationContainers() const override { return containers; }
    void AddPurchasedCollaboration(unsigned int id) override { calls.push_back("unlock " + std::to_string(id)); }
    Vedozorari::ProductPackageType GetProductPackageIdForCollaboration(unsigned int) const override { return 0; }
    // Stays false even for an id listed in passedCollaborations, which only the next method reads.
    bool HasCurrentUserReachedCollaboration(unsigned int) const override { return false; }
    bool HasCurrentUserPassedCollaboration(unsigned int id) const override
    {
        for (unsigned int passed : passedCollaborations)
        {
            if (passed == id)
                return true;
        }
        return false;
    }
    // One number for all collaborations, whatever id is asked about.
    int GetNumberOfUnfilledSlotsForCollaboration(unsigned int) const override { return unfilledSlots; }
    bool HasFriendHelpedForCollaboration(int, long long) override { return friendHelped; }
    void RefreshCollaboration() override {}
    // Not recorded, unlike SendCollaborationRequest.
    void RequestCollaboration(unsigned int, const CVector<SP<ExtendedSocialUserDto>>&) override {}
    bool OnCollaborationUpdated(int) override { return false; }
    // The callback is dropped without being called, so nothing that waits for it goes on.
    void UpdateCollaborationStatus(unsigned int, std::function<void(unsigned int)>) override {}
    void SendCollaborationRequest(int id, CVector<long long>& userIds) override
    {
        // The collaboration's id comes first and then the users: id 4 for users 11 and 12 gives
        // "ask help 4 11 12".
        Record("ask help " + std::to_string(id), userIds);
    }
    void RefreshLevelProgression() override {}
    int GetHardCurrencyBalance() const override { return hardCurrency; }
    // Stays 0 whatever is added or refunded; soft currency is followed through the log.
    int GetSoftCurrencyBalance() const override { return 0; }
    void AddSoftCurrency(int amount, const char* details) override
    {
        // Null details count as empty text, and the space before them stays: 50 without details is
        // logged as "soft 50 " with the space at the end.
        calls.push_back("soft " + std::to_string(amount) + " " + (details != nullptr ? details : ""));
    }
    void AddSoftCurrencyForLevelResult(int amount, const char* details, unsigned int levelId,
                                       unsigned int score) override
    {
        // Starts like a plain soft currency entry and adds where it was earned: "soft 50 win for
        // level 7 score 900".
        calls.push_back("soft " + std::to_string(amount) + " " + (details != nullptr ? details : "") + " for level " +
                        std::to_string(levelId) + " score " + std::to_string(score));
    }
    void RefreshCurrencyBalance() override {}
    void KeepPaidLevelStart(Vedozorari::ProductPackageType package, unsigned int levelId) override
    {
        calls.push_back("paid start " + std::to_string(package) + " " + std::to_string(levelId));
    }
    int RefundLastCharge(Vedozorari::ProductPackageType package, const char* details) override
    {
        // The buying methods of this fake record no charge, so a test puts in the amount it wants
        // refunded. Without one the answer is 0 and nothing is logged.
        const std::map<int, int>::iterator charge = charges.find(package);
        if (charge == charges.end())
            return 0;
        const int amount = charge->second;
        // Erased so that a charge is paid back once: with 900 kept for a package, the first call
        // returns 900 and the next 0. The amount is copied beforehand because erasing invalidates
        // the iterator.
        charges.erase(charge);
        // The same text as AddSoftCurrency writes, so the log alone does not tell a refund from a
        // payment.
        calls.push_back("soft " + std::to_string(amount) + " " + (details != nullptr ? details : ""));
        return amount;
    }
    // Neither purchase method is logged or answered, and neither changes a balance.
    void BuyProductPackage(Vedozorari::ProductPackageType, const char*) override {}
    void BuyStoreProductPackage(Vedozorari::ProductPackageType, const char*) override {}
    bool AreStoreProductsReady() const override { return false; }
    bool IsPurchaseRunning() const override { return false; }
    SP<Vedozorari::Money> GetMoneyDeliverDataForPackage(Vedozorari::ProductPackageType) const override
    {
        return SP<Vedozorari::Money>();
    }
    SP<Vedozorari::Money> GetPriceToUseForPackage(Vedozorari::ProductPackageType package) const override
    {
        const std::map<int, SP<Vedozorari::Money>>::const_iterator price = prices.find(package);
        // A package without a price set gives an empty SP, which the caller has to check for.
        return price != prices.end() ? price->second : SP<Vedozorari::Money>();
    }
    const char* GetPriceToUseForStorePackage(Vedozorari::ProductPackageType) override { return nullptr; }
    const CVector<Vedozorari::CProductPackage>& GetAllNonStoreProductPackages() const override
    {
        // The method returns a reference, so the empty list has to outlive the call; all fakes
        // share this one constant.
        static const CVector<Vedozorari::CProductPackage> none;
        return none;
    }
    int GetDiscountPercentForPackage(Vedozorari::ProductPackageType) const override { return 0; }
    SP<Vedozorari::Money> GetOldPriceForPackage(Vedozorari::ProductPackageType) const override
    {
        return SP<Vedozorari::Money>();
    }
    bool IsFacebookConnected() const override { return false; }
    bool IsFacebookUserAuthenticated() const override { return false; }
    // Only logged. Both Facebook queries above go on answering false after it.
    void FacebookConnect(bool silent) override { calls.push_back(silent ? "connect silent" : "connect"); }
    bool IsConnectedToServer() const override { return connected; }
    // Counts the attempt and leaves connected as it is, so a test decides itself when the
    // connection is there.
    void ConnectToStoredNetwork(bool) override { ++reconnects; }
    bool IsSilentReconnectAllowed() override { return false; }
    void AcceptMessage(long long) override {}
    void CheckForNewMessages() override { ++messageChecks; }
    void RejectMessage(long long) override {}
    SP<Vedozorari::CAppSocialUser> GetSocialUser(long long userId) const override
    {
        for (const Vedozorari::CAppSocialUser& user : socialUsers)
        {
            // Gives a new copy on each call, so changing the result does not touch the list.
            // Someone only in friends is not found: a friend to be looked up by id goes into both
            // lists.
            if (user.userId == userId)
                return SP<Vedozorari::CAppSocialUser>(new Vedozorari::CAppSocialUser(user));
        }
        return SP<Vedozorari::CAppSocialUser>();
    }
    // Empty until socialUsers holds a user with currentUserId, which is 0 unless set.
    SP<Vedozorari::CAppSocialUser> GetCurrentSocialUser() const override { return GetSocialUser(currentUserId); }
    CVector<Vedozorari::CAppSocialUser> GetFriends() const override { return friends; }
    void AddFriendCollaboration(int id, long long userId) override
    {
        calls.push_back("help " + std::to_string(id) + " from " + std::to_string(userId));
    }
    void SendResponseCollaboration(long long userId, int containerId) override
    {
        // The user comes first here and the container second, the other way round from
        // AddFriendCollaboration: "answer help 42 for 3" against "help 3 from 42".
        calls.push_back("answer help " + std::to_string(userId) + " for " + std::to_string(containerId));
    }
    void UpdateFriendProgression() override {}
    CVector<long long> GetFriendProgressionUserIdsForLevelId(int levelId) const override
    {
        const std::map<int, CVector<long long>>::const_iterator ids = friendProgression.find(levelId);
        // A level without an entry gives an empty list, the same as one no friend has reached.
        return ids != friendProgression.end() ? ids->second : CVector<long long>();
    }
    CVector<AppAppointmentItemDto> GetAppointmentItems() override { return appointmentItems; }
    void UseAppointmentItem(Vedozorari::ItemType type, const char* placement) override
    {
        // The placement must not be null. The item stays in appointmentItems with its amount
        // unchanged.
        calls.push_back("use appointment " + std::to_string(type) + " " + placement);
    }
    // One time serves all item types.
    double GetLastAppointmentUpdateTime(Vedozorari::ItemType) override { return lastAppointmentUpdateTime; }
    // Stays empty even after AddCollectibles; what is owned shows through OwnsCollectible and
    // IsCollectionComplete.
    const AppCollectiblesDto& GetCollectibles() const override
    {
        static const AppCollectiblesDto none;
        return none;
    }
    // Added collectibles are owned from then on; a collection is complete once all it needs are owned.
    void AddCollectibles(const CVector<long long>& ids, unsigned int levelId, const CString& placement) override
    {
        std::string text = "collectibles";
        for (long long id : ids)
        {
            text += " " + std::to_string(id);
            // A set, so an id given twice is owned once although the log lists it twice. Ids 5 and
            // 6 on level 12 from "chest" are logged as "collectibles 5 6 level 12 chest".
            ownedCollectibles.insert(id);
        }
        calls.push_back(text + " level " + std::to_string(levelId) + " " + placement.Get());
    }
    bool OwnsCollectible(long long id) const override { return ownedCollectibles.count(id) == 1; }
    // Reading clears the flag: after a test sets it, the first call returns true and later ones
    // false until it is set again.
    bool TakeCollectiblesFetched() override
    {
        const bool fetched = collectiblesFetched;
        collectiblesFetched = false;
        return fetched;
    }
    bool IsCollectionComplete(const CollectionDescription& description) const override
    {
        // Stops at the first collectible that is missing. A collection that requires none counts
        // as complete.
        for (unsigned int id : description.GetRequiredCollectibleIds())
        {
            if (!OwnsCollectible(id))
                return false;
        }
        return true;
    }
    // Not fed by CompleteCollection, which is only logged.
    const CVector<AppCollectionStatusDto>& GetCompletedCollections() const override
    {
        static const CVector<AppCollectionStatusDto> none;
        return none;
    }
    void CompleteCollection(unsigned int id) override { calls.push_back("complete collection " + std::to_string(id)); }
    void RedeemCollectionReward(unsigned int id, const CString& placement) override
    {
        calls.push_back("redeem " + std::to_string(id) + " " + placement.Get());
    }
    // With a storage set, settings go through it as the real services' do.
    void SaveSerialisable(IJsonSerialisable& serialisable) override
    {
        // Noted whether or not there is a storage, so tests can count saves without one.
        saved.push_back(serialisable.GetIdentifier().Get());
        if (storage != nullptr)
            storage->Save(serialisable);
    }
    void LoadSerialisable(IJsonSerialisable& serialisable) override
    {
        // Without a storage the object keeps the values it came with, as nothing is read into it.
        loaded.push_back(serialisable.GetIdentifier().Get());
        if (storage != nullptr)
            storage->Load(serialisable);
    }
    // The finished groups live in completedGroups, in the order they finished.
    bool IsTutorialCompleted(int id) const override { return IsTutorialGroupCompleted(id); }
    bool IsTutorialGroupCompleted(int groupId) const override
    {
        for (int id : completedGroups)
        {
            if (id == groupId)
                return true;
        }
        return false;
    }
    void TutorialGroupCompleted(int groupId) override
    {
        // A group that finishes again is not added a second time and so keeps its first place in
        // the order.
        if (!IsTutorialGroupCompleted(groupId))
            completedGroups.push_back(groupId);
    }
    // Logged among the toplist requests, so its order against them can be checked.
    void SynchroniseWithServer() override { requests.push_back("synchronise"); }

    // From here on come the callbacks by which the backend's managers would report. Calling them
    // changes no field and no list; state such as connected or lives is set directly.
    void OnConnectionStateChanged(Derar::EConnectionState) override {}
    void OnVersionCheckStarted() override {}
    void OnVersionCheckFinished(bool, bool) override {}
    void OnPurchaseComplete(const SPurchaseResult&) override {}
    void onGetMessagesSuccess(const CVector<Vedozorari::CAppMessage>&) override {}
    void onGetMessagesError() override {}
    void onRemoveMessagesSuccess() override {}
    void onRemoveMessagesError() override {}
    void OnRefreshSuccess(const Vedozorari::CAppSocialUser&) override {}
    void OnRefreshFailed() override {}
    void OnProductListRefreshComplete(bool) override {}
    void OnRefreshBalanceSuccess(int, int) override {}
    void OnRefreshBalanceFailed() override {}
    void OnPayoutSoftCurrencyComplete() override {}
    void OnUsersPassed(const CVector<Derar::CUserProgression>&) override {}
    void OnGetFriendProgression(const CVector<Derar::CUserProgression>&) override {}
    void OnGetFriendProgressionError() override {}
    void OnLifeManagerFlowStarted() override {}
    void OnLifeManagerFlowFinished(bool, const CVector<long long>&) override {}
    void OnConnectionStateChange(EVornConnectionState) override {}
    void OnConnectDone(SVornConnectionResult&) override {}
    void OnLevelUnlocked(const Derar::CStarLevel&) override {}
    void OnUsersBeaten(int, const CVector<long long>&) override {}
    void OnStarLevelSynchronizationEvent(Derar::IStarLevelManagerListener::ESynchronizationEvent) override {}
    void OnCollaborationUnlocked(const Derar::CCollaborationContainer&) override {}
    void OnCollaborationSynchronizationEvent(Derar::ICollaborationManagerListener::ESynchronizationEvent) override {}
    void OnCollaborationFlowStarted() override {}
    void OnCollaborationFlowFinished(bool) override {}
    void OnBoosterUnlocked(const Derar::AppBoosterDto&) override {}
    void OnAppointmentUnlocked(Vedozorari::ItemType) override {}
    void OnAppointmentAmountUpdated(Vedozorari::ItemType) override {}
    void OnAppointmentUsageFailed(Vedozorari::ItemType) override {}
    void OnStorePurchaseFailedWithError(Vedozorari::ProductPackageType) override {}
    void OnStorePurchaseCanceled(Vedozorari::ProductPackageType) override {}
    void OnStorePurchaseCompleted(SP<SPendingPurchaseData>) override {}

    int updates = 0;
    int disconnects = 0;
    bool connected = false;
    int reconnects = 0;
    int lives = 5;
    int hardCurrency = 0;
    std::vector<int> completedGroups;
    // Borrowed: the fake does not delete it, and it has to stay valid while settings are saved or
    // loaded.
    LocalStorageManager* storage = nullptr;
    std::map<unsigned int, Derar::CStarLevel> starLevels;
    CVector<SP<EpisodeDefinition>> episodes;
    std::vector<std::string> unlockedEpisodes;
    unsigned int lastLevelInEpisode = 0;
    CString episodeIdForLevels;
    std::vector<std::string> clearedBoosters;
    // Toplist and synchronisation requests, in order.
    std::vector<std::string> requests;
    // Returned by reference, so changes a test makes here show at once to code that kept the
    // reference.
    CVector<Derar::AppBoosterDto> boosters;
    CVector<AppAppointmentItemDto> appointmentItems;
    double lastAppointmentUpdateTime = 0;
    CVector<Derar::CCollaborationContainer> containers;
    std::vector<unsigned int> passedCollaborations;
    // Left empty, Initialise announces nothing, and code that waits for the announcement does not
    // go on.
    std::function<void()> onInitialise;
    int postInitListenerAdds = 0;
    std::map<int, SP<Vedozorari::Money>> prices;
    // The soft currency each package's last charge cost, as the ledger kept it.
    std::map<int, int> charges;
    std::vector<std::string> saved;
    std::vector<std::string> loaded;
    // What the shell asked for, in order: rounds, lives, payments, boosters, collectibles,
    // connections, messages and friends, as "give life 7 8".
    std::vector<std::string> calls;
    int messageChecks = 0;
    bool canSendGiveLife = false;
    bool friendHelped = false;
    int unfilledSlots = 0;
    // Known to the social layer; friends are also listed by GetFriends. The player is the
    // known user of currentUserId.
    CVector<Vedozorari::CAppSocialUser> socialUsers;
    CVector<Vedozorari::CAppSocialUser> friends;
    long long currentUserId = 0;
    std::set<long long> ownedCollectibles;
    // Whether the backend's list of collectibles came since it was last asked.
    bool collectiblesFetched = false;
    // The services' own levels, episodes and friends' progress.
    CVector<Derar::CStarLevel> backendLevels;
    // Takes precedence over episodeIdForLevels for the levels it holds.
    std::map<unsigned int, CString> episodeIds;
    std::map<int, CVector<long long>> friendProgression;

private:
    // Joins the words and the ids with spaces, keeping order and repeats: "give life" with 7 and 8
    // gives "give life 7 8". An empty list still logs the words alone, so a request to nobody can
    // be seen.
    void Record(const std::string& what, const CVector<long long>& userIds)
    {
        std::string line = what;
        for (long long id : userIds)
            line += " " + std::to_string(id);
        calls.push_back(line);
    }
};
