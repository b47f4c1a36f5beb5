#pragma once
// The service facade: the shell's one door to the backend services and the listener of every
// backend manager, whose news it re-announces as events on the shell's dispatcher. It owns the
// manager set-up, made by Initialise; until then every operation answers neutral values and
// the frame update does nothing. Purchases run one at a time.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "derar/core/CDeliveredPurchases.h"
#include "derar/progression/CStarLevelUserProgressionManager.h"
#include "robotlegs/Actor.h"
#include "shell/service/IDerarService.h"
#include "shell/service/SocialRequestTexts.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ICoreSystems;
class ManagerInitializationService;
class ProfileSettingsModel;
class ToplistRequest;
struct SPendingPurchaseData;

namespace Flash
{
class Event;
}

namespace Derar
{
struct SInternalStateChangedContent;
}

class DerarService : public Robotlegs::Actor, public IDerarService
{
public:
    static const int BOOSTERS_NOT_TO_SEED[4];
    static const Vedozorari::ProductPackageType COLLABORATION_PRODUCT_PACKAGE_IDS[33];
    static constexpr int MAX_COLLABORATION_CONTAINER_ID = 10;
    static constexpr int ONE_DAY_SECONDS = 86400;

    explicit DerarService(Robotlegs::ServiceLocator& locator);
    ~DerarService() override;
    DerarService(const DerarService&) = delete;
    DerarService& operator=(const DerarService&) = delete;

    // The manager set-up, null until Initialise; for tests and tools.
    ManagerInitializationService* GetManagers() const { return managers.Get(); }
    bool IsInitialised() const { return managers.Get() != nullptr; }
    Vedozorari::ProductPackageType GetPurchaseInProgress() const { return purchaseInProgress; }
    bool IsLifeInUse() const { return lifeInUse; }

    // IDerarListener.
    void OnConnectionStateChanged(Derar::EConnectionState state) override;
    void OnVersionCheckStarted() override {}
    void OnVersionCheckFinished(bool, bool) override {}

    void Initialise() override;
    void AddPostInitEventListeners() override;
    void StartGameRound(unsigned int levelId) override;
    void EndGameRound(unsigned int levelId, unsigned int score, unsigned int stars, Vedozorari::GameEndReason reason,
                      bool mayAskPublish) override;
    CVector<Derar::CStarLevel> GetLevels() const override;
    Derar::CStarLevel GetLevel(unsigned int levelId) const override;
    CVector<Derar::CStarLevelDefinition> GetLevelDefinitions() const override;
    CVector<Derar::CStarLevelDefinition> GetSortedLevelDefinitions() override;
    const Json::CJsonNode* GetLevelData(unsigned int levelId) const override;
    CVector<SP<EpisodeDefinition>> GetEpisodeDefinitions() const override;
    SP<EpisodeDefinition> GetEpisodeDefinition(const CString& episodeId) const override;
    const CString& GetEpisodeIdForLevel(unsigned int levelId) const override;
    bool IsEpisodeUnlocked(const CString& episodeId) const override;
    bool IsLastLevelInEpisode(unsigned int levelId) const override;
    CVector<Vedozorari::ItemType> GetItemTypeIdsInProductPackage(Vedozorari::ProductPackageType type) const override;
    int GetAmountOfItemTypeInProductPackage(Vedozorari::ItemType item,
                                            Vedozorari::ProductPackageType type) const override;
    void UpdateLevelToplists(const CVector<unsigned int>& levelIds, bool invalidate) override;
    void InvalidateLevelTopListsUpTo(unsigned int lastLevelId) override;
    SP<Derar::AppToplistDto> GetLevelTopList(unsigned int levelId) const override;
    const CVector<Derar::AppBoosterDto>& GetBoosters() const override;
    void UseBooster(Vedozorari::ItemType type, const char* placement) override;
    void SendGiveBoosterTo(const CVector<unsigned int>&, unsigned int, unsigned int, const CString&) override {}
    bool CanSendGiveBoosterTo(long long) const override { return false; }
    void ClearBoosters(Vedozorari::ItemType type, unsigned long long amount) override;
    void KeepPaidLevelStart(Vedozorari::ProductPackageType package, unsigned int levelId) override;
    int RefundLastCharge(Vedozorari::ProductPackageType package, const char* details) override;
    void MarkOneLifeAsInUse() override;
    void RestoreLifeInUse() override;
    void DiscardLifeInUse() override;
    void FreeBossOptionSelected(unsigned int) override {}
    void SendLifeRequest(CVector<long long> userIds) override;
    int GetLives() const override;
    int GetMaxLives() const override;
    int GetTimeToNextRegeneration() const override;
    void AddLives(int count) override;
    bool CanSendGiveLifeTo(long long userId) const override;
    void SendGiveLifeTo(CVector<long long> userIds) override;
    CVector<Derar::CCollaborationContainer> GetCollaborationContainers() const override;
    void AddPurchasedCollaboration(unsigned int containerId) override;
    Vedozorari::ProductPackageType GetProductPackageIdForCollaboration(unsigned int containerId) const override;
    bool HasCurrentUserReachedCollaboration(unsigned int containerId) const override;
    bool HasCurrentUserPassedCollaboration(unsigned int containerId) const override;
    int GetNumberOfUnfilledSlotsForCollaboration(unsigned int containerId) const override;
    bool HasFriendHelpedForCollaboration(int containerId, long long userId) override;
    void RefreshCollaboration() override;
    void RequestCollaboration(unsigned int containerId, const CVector<SP<ExtendedSocialUserDto>>& friends) override;
    bool OnCollaborationUpdated(int containerId) override;
    void UpdateCollaborationStatus(unsigned int, std::function<void(unsigned int)>) override {}
    void SendCollaborationRequest(int containerId, CVector<long long>& userIds) override;
    void RefreshLevelProgression() override;
    int GetHardCurrencyBalance() const override;
    int GetSoftCurrencyBalance() const override;
    void AddSoftCurrency(int amount, const char* details) override;
    void AddSoftCurrencyForLevelResult(int amount, const char* details, unsigned int levelId,
                                       unsigned int score) override;
    void RefreshCurrencyBalance() override;
    void BuyProductPackage(Vedozorari::ProductPackageType type, const char* placement) override;
    void BuyStoreProductPackage(Vedozorari::ProductPackageType type, const char* placement) override;
    bool AreStoreProductsReady() const override;
    bool IsPurchaseRunning() const override { return purchaseInProgress >= 1; }
    SP<Vedozorari::Money> GetMoneyDeliverDataForPackage(Vedozorari::ProductPackageType type) const override;
    // What a currency package delivers; empty for any other package.
    static SP<Vedozorari::Money> GetMoneyDeliveredByPackage(Vedozorari::ProductPackageType type);
    SP<Vedozorari::Money> GetPriceToUseForPackage(Vedozorari::ProductPackageType type) const override;
    const char* GetPriceToUseForStorePackage(Vedozorari::ProductPackageType type) override;
    const CVector<Vedozorari::CProductPackage>& GetAllNonStoreProductPackages() const override;
    int GetDiscountPercentForPackage(Vedozorari::ProductPackageType) const override { return 0; }
    SP<Vedozorari::Money> GetOldPriceForPackage(Vedozorari::ProductPackageType) const override
    {
        return SP<Vedozorari::Money>();
    }
    void Update(const CTimer& timer) override;
    bool IsFacebookConnected() const override;
    bool IsFacebookUserAuthenticated() const override { return true; }
    void FacebookConnect(bool silent) override;
    void FacebookDisconnect() override;
    bool IsConnectedToServer() const override { return connectedToServer; }
    void ConnectToStoredNetwork(bool silent) override;
    bool IsSilentReconnectAllowed() override;
    void AcceptMessage(long long) override {}
    void CheckForNewMessages() override;
    void RejectMessage(long long) override {}
    SP<Vedozorari::CAppSocialUser> GetSocialUser(long long userId) const override;
    SP<Vedozorari::CAppSocialUser> GetCurrentSocialUser() const override;
    CVector<Vedozorari::CAppSocialUser> GetFriends() const override;
    void AddFriendCollaboration(int containerId, long long userId) override;
    void SendResponseCollaboration(long long userId, int containerId) override;
    void UpdateFriendProgression() override;
    CVector<long long> GetFriendProgressionUserIdsForLevelId(int levelId) const override;
    CVector<AppAppointmentItemDto> GetAppointmentItems() override;
    void UseAppointmentItem(Vedozorari::ItemType type, const char* details) override;
    double GetLastAppointmentUpdateTime(Vedozorari::ItemType type) override;
    const AppCollectiblesDto& GetCollectibles() const override;
    void AddCollectibles(const CVector<long long>& ids, unsigned int levelId, const CString& placement) override;
    bool OwnsCollectible(long long id) const override;
    bool IsCollectionComplete(const CollectionDescription& description) const override;
    bool TakeCollectiblesFetched() override;
    const CVector<AppCollectionStatusDto>& GetCompletedCollections() const override;
    void CompleteCollection(unsigned int collectionId) override;
    void RedeemCollectionReward(unsigned int collectionId, const CString& placement) override;
    void SaveSerialisable(IJsonSerialisable& serialisable) override;
    void LoadSerialisable(IJsonSerialisable& serialisable) override;
    bool IsTutorialCompleted(int id) const override;
    bool IsTutorialGroupCompleted(int group) const override;
    void TutorialGroupCompleted(int group) override;
    void SynchroniseWithServer() override;

    // The managers' callbacks.
    void OnPurchaseComplete(const SPurchaseResult& result) override;
    void OnPurchaseBeingChecked(Vedozorari::ProductPackageType type) override;
    int GetSoftCurrencyDelivered(Vedozorari::ProductPackageType type) const override;
    // Told by the kept boosters and lives; a paid level start found there has its game round
    // reported now, as its run ended before it was known reported.
    bool IsPurchaseDelivered(int ticket, Vedozorari::ProductPackageType type) override;
    void onGetMessagesSuccess(const CVector<Vedozorari::CAppMessage>& messages) override;
    void onGetMessagesError() override;
    void onRemoveMessagesSuccess() override;
    void onRemoveMessagesError() override {}
    void OnRefreshSuccess(const Vedozorari::CAppSocialUser& user) override;
    void OnRefreshFailed() override {}
    void OnProductListRefreshComplete(bool success) override;
    void OnRefreshBalanceSuccess(int hard, int soft) override;
    void OnRefreshBalanceFailed() override;
    void OnPayoutSoftCurrencyComplete() override;
    void OnUsersPassed(const CVector<Derar::CUserProgression>&) override {}
    void OnGetFriendProgression(const CVector<Derar::CUserProgression>& entries) override;
    void OnGetFriendProgressionError() override {}
    void OnLifeManagerFlowStarted() override;
    void OnLifeManagerFlowFinished(bool flag, const CVector<long long>& reached) override;
    void OnConnectionStateChange(EVornConnectionState) override {}
    void OnConnectDone(SVornConnectionResult& result) override;
    void OnLevelUnlocked(const Derar::CStarLevel&) override {}
    void OnUsersBeaten(int, const CVector<long long>&) override {}
    void OnStarLevelSynchronizationEvent(Derar::IStarLevelManagerListener::ESynchronizationEvent event) override;
    void OnCollaborationUnlocked(const Derar::CCollaborationContainer&) override {}
    void
    OnCollaborationSynchronizationEvent(Derar::ICollaborationManagerListener::ESynchronizationEvent event) override;
    void OnCollaborationFlowStarted() override;
    void OnCollaborationFlowFinished(bool) override;
    void OnCollaborationReadBack(bool read) override;
    void OnBoosterUnlocked(const Derar::AppBoosterDto& booster) override;
    void OnAppointmentUnlocked(Vedozorari::ItemType type) override;
    void OnAppointmentAmountUpdated(Vedozorari::ItemType type) override;
    void OnAppointmentUsageFailed(Vedozorari::ItemType type) override;
    void OnStorePurchaseFailedWithError(Vedozorari::ProductPackageType type) override;
    void OnStorePurchaseCanceled(Vedozorari::ProductPackageType type) override;
    void OnStorePurchaseCompleted(SP<SPendingPurchaseData> purchase) override;

    // The game-service event handlers.
    bool OnBoosterAmountUpdated(Derar::SBoosterEventContent content);
    bool OnLevelUpdated(int levelId);
    bool OnInternalStateChanged(const Derar::SInternalStateChangedContent& content);

private:
    const Vedozorari::CProductPackage* GetProductPackage(Vedozorari::ProductPackageType type) const;
    const Vedozorari::CProductPackage* GetOfflineProductPackage(Vedozorari::ProductPackageType type) const;
    // The item types credited as boosters are those the bundle's booster list sells.
    bool IsBoosterType(Vedozorari::ItemType item) const;
    // Whether the item was credited here (lives, a booster, an appointment) or announced (a lock).
    bool HandleItemDelivery(Vedozorari::ItemType item, const Derar::SDeliveredPurchase& purchase);
    // A power-up whose charge is kept until its boss level's start.
    bool IsBossPowerUp(Vedozorari::ProductPackageType type) const;
    void OnProductPackageBuySuccess(const SPurchaseResult& result);
    void SettleLockByReadBack(bool read);
    CVector<CString> GetExternalIdsFromUserIds(const CVector<long long>& userIds) const;
    // The key a friend's last life sent is kept under: the network id, or for a friend without
    // one (a device-account player) the core user id, so that each friend has its own.
    CString GetGiveLifeStampKey(long long userId) const;
    // Puts back the stamps a life send set for the friends it did not reach (all of them without
    // a list); true when one was put back.
    bool RestoreGiveLifeStamps(const CVector<long long>* reached = nullptr);
    int GetLevelIdAfterCollaboration(unsigned int containerId) const;
    bool ShouldRequestFacebookPublishPermissions(bool mayAsk, Vedozorari::GameEndReason reason) const;
    void RequestFacebookPublishPermissions();
    void SetupAppointmentProductMappings();
    void OnToplistRequestComplete(const Flash::Event& event);
    void DispatchEvent(const CStringId& type);
    void DispatchPackageEvent(const CStringId& type, Vedozorari::ProductPackageType packageType, bool delivered = true);
    static bool IsStorePackage(Vedozorari::ProductPackageType type);
    // One of the packages that buy a collaboration lock open.
    static bool IsCollaborationPackage(Vedozorari::ProductPackageType type);

    CAutoPointer<ManagerInitializationService> managers;
    Robotlegs::ServiceLocator& locator;
    ICoreSystems* coreSystems;
    ProfileSettingsModel* profileSettings;
    bool lifeInUse = false;
    // The stamps a life send set, with the values they replaced, until its flow has ended; and
    // whether that flow started (the send is dropped while another flow runs).
    struct SGiveLifeStamp
    {
        long long userId;
        CString key;
        long long replaced;
    };
    std::vector<SGiveLifeStamp> giveLifeStamps;
    bool giveLifeStarting = false;
    bool giveLifeInFlight = false;
    // What a package's last charge was kept as: its ledger ticket and whole units.
    struct SCharge
    {
        int ticket = 0;
        int hard = 0;
        int soft = 0;
    };
    std::unordered_map<int, SCharge> lastCharges;
    // The paid level start to come: its package (0: none), level and charge, and whether its
    // life was taken.
    Vedozorari::ProductPackageType paidStartPackage = 0;
    unsigned int paidStartLevel = 0;
    SCharge paidStart;
    bool paidStartLifeTaken = false;
    Derar::EConnectionState connectionState = static_cast<Derar::EConnectionState>(0);
    Vedozorari::ProductPackageType purchaseInProgress = 0;
    // A lock's package whose failed purchase waits for the locks read back to settle it; 0: none.
    Vedozorari::ProductPackageType lockReadBack = 0;
    // The lock whose purchase's answer was lost, until it is settled; whether the balances read
    // the lock being read back as charged.
    Vedozorari::ProductPackageType lockBeingChecked = 0;
    bool lockBookedByBalances = false;
    CVector<Derar::CUserProgression> friendProgression;
    std::unordered_map<unsigned int, SP<ToplistRequest>> pendingToplists;
    // Answered requests, released at the next frame: an answer arrives inside its request's
    // own dispatch.
    CVector<SP<ToplistRequest>> finishedToplists;
    std::unordered_map<unsigned int, SP<Derar::AppToplistDto>> toplists;
    int outstandingToplists = 0;
    SocialRequestTexts requestTexts;
    std::unordered_map<Vedozorari::ItemType, Vedozorari::ItemType> appointmentProductMapping;
    bool connectedToServer = false;
    bool levelUpdatesEnabled = true;
    CVector<Derar::CStarLevel> noLevels;
    CVector<Derar::AppBoosterDto> noBoosters;
    CVector<Vedozorari::CProductPackage> noPackages;
    AppCollectiblesDto noCollectibles;
    CVector<AppCollectionStatusDto> noCollections;
    CString noEpisode;
    mutable CString episodeIdForLevel;
    unsigned long collectionStatusListener = 0;
    unsigned long collectiblesListener = 0;
};
