#pragma once
// The shell's one door to the backend services: levels, toplists, lives, boosters,
// collaboration, currencies, purchases, messages, friends, appointments, collections, tutorials
// and persisted settings. Nothing in the shell holds a backend manager. The same object hears
// every manager (the listener bundle) and re-announces the news as events on the shell's
// dispatcher. The facade and the shell's fakes implement this one interface.

#include "appointment/AppAppointmentItemDto.h"
#include "collection/AppCollectiblesDto.h"
#include "collection/AppCollectionStatusDto.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "derar/booster/AppBoosterDto.h"
#include "derar/collaboration/CCollaborationContainer.h"
#include "derar/starlevel/AppToplistDto.h"
#include "derar/starlevel/CStarLevel.h"
#include "episodeManager/EpisodeManager.h"
#include "shell/service/IGrellVedozorariListener.h"
#include "vedozorari-common/items/GameEndReason.h"
#include "vedozorari-common/items/ItemType.h"
#include "vedozorari-common/items/ProductPackageType.h"
#include "vedozorari-common/money/Money.h"
#include "vedozorari/product/CProductPackage.h"
#include "vedozorari/socialuser/CAppSocialUser.h"

#include <functional>

class CollectionDescription;
class CTimer;
class ExtendedSocialUserDto;
class IJsonSerialisable;

namespace Json
{
class CJsonNode;
}

class IDerarService : public IGrellVedozorariListener
{
public:
    ~IDerarService() override {}

    // Start-up: creates every manager, then announces INITIALISATION_COMPLETE.
    virtual void Initialise() = 0;
    virtual void AddPostInitEventListeners() = 0;

    // Levels and episodes.
    virtual void StartGameRound(unsigned int levelId) = 0;
    virtual void EndGameRound(unsigned int levelId, unsigned int score, unsigned int stars,
                              Vedozorari::GameEndReason reason, bool mayAskPublish) = 0;
    virtual CVector<Derar::CStarLevel> GetLevels() const = 0;
    virtual Derar::CStarLevel GetLevel(unsigned int levelId) const = 0;
    virtual CVector<Derar::CStarLevelDefinition> GetLevelDefinitions() const = 0;
    virtual CVector<Derar::CStarLevelDefinition> GetSortedLevelDefinitions() = 0;
    virtual const Json::CJsonNode* GetLevelData(unsigned int levelId) const = 0;
    virtual CVector<SP<EpisodeDefinition>> GetEpisodeDefinitions() const = 0;
    virtual SP<EpisodeDefinition> GetEpisodeDefinition(const CString& episodeId) const = 0;
    virtual const CString& GetEpisodeIdForLevel(unsigned int levelId) const = 0;
    virtual bool IsEpisodeUnlocked(const CString& episodeId) const = 0;
    virtual bool IsLastLevelInEpisode(unsigned int levelId) const = 0;

    // Products.
    virtual CVector<Vedozorari::ItemType> GetItemTypeIdsInProductPackage(Vedozorari::ProductPackageType type) const = 0;
    virtual int GetAmountOfItemTypeInProductPackage(Vedozorari::ItemType item,
                                                    Vedozorari::ProductPackageType type) const = 0;

    // Toplists.
    virtual void UpdateLevelToplists(const CVector<unsigned int>& levelIds, bool invalidate) = 0;
    virtual void InvalidateLevelTopListsUpTo(unsigned int lastLevelId) = 0;
    virtual SP<Derar::AppToplistDto> GetLevelTopList(unsigned int levelId) const = 0;

    // Boosters.
    virtual const CVector<Derar::AppBoosterDto>& GetBoosters() const = 0;
    virtual void UseBooster(Vedozorari::ItemType type, const char* placement) = 0;
    virtual void SendGiveBoosterTo(const CVector<unsigned int>& userIds, unsigned int boosterType, unsigned int amount,
                                   const CString& placement) = 0;
    virtual bool CanSendGiveBoosterTo(long long userId) const = 0;
    virtual void ClearBoosters(Vedozorari::ItemType type, unsigned long long amount) = 0;

    // Lives.
    virtual void MarkOneLifeAsInUse() = 0;
    virtual void RestoreLifeInUse() = 0;
    virtual void DiscardLifeInUse() = 0;
    virtual void FreeBossOptionSelected(unsigned int levelId) = 0;
    virtual void SendLifeRequest(CVector<long long> userIds) = 0;
    virtual int GetLives() const = 0;
    virtual int GetMaxLives() const = 0;
    virtual int GetTimeToNextRegeneration() const = 0;
    virtual void AddLives(int count) = 0;
    virtual bool CanSendGiveLifeTo(long long userId) const = 0;
    virtual void SendGiveLifeTo(CVector<long long> userIds) = 0;

    // Collaboration.
    virtual CVector<Derar::CCollaborationContainer> GetCollaborationContainers() const = 0;
    virtual void AddPurchasedCollaboration(unsigned int containerId) = 0;
    virtual Vedozorari::ProductPackageType GetProductPackageIdForCollaboration(unsigned int containerId) const = 0;
    virtual bool HasCurrentUserReachedCollaboration(unsigned int containerId) const = 0;
    virtual bool HasCurrentUserPassedCollaboration(unsigned int containerId) const = 0;
    virtual int GetNumberOfUnfilledSlotsForCollaboration(unsigned int containerId) const = 0;
    virtual bool HasFriendHelpedForCollaboration(int containerId, long long userId) = 0;
    virtual void RefreshCollaboration() = 0;
    virtual void RequestCollaboration(unsigned int containerId, const CVector<SP<ExtendedSocialUserDto>>& friends) = 0;
    virtual bool OnCollaborationUpdated(int containerId) = 0;
    virtual void UpdateCollaborationStatus(unsigned int containerId, std::function<void(unsigned int)> done) = 0;
    virtual void SendCollaborationRequest(int containerId, CVector<long long>& userIds) = 0;
    virtual void RefreshLevelProgression() = 0;

    // Currencies and buying.
    virtual int GetHardCurrencyBalance() const = 0;
    virtual int GetSoftCurrencyBalance() const = 0;
    virtual void AddSoftCurrency(int amount, const char* details) = 0;
    // The soft currency a level's result earned, kept with that result (written before it).
    virtual void AddSoftCurrencyForLevelResult(int amount, const char* details, unsigned int levelId,
                                               unsigned int score) = 0;
    virtual void RefreshCurrencyBalance() = 0;
    // The next level start (of that level) takes its life in the same write that keeps the
    // package's last charge as delivered: a run ended after it keeps the charge, one ended
    // before it gives the charge back.
    virtual void KeepPaidLevelStart(Vedozorari::ProductPackageType package, unsigned int levelId) = 0;
    // Gives back the soft currency the package's last charge was kept as costing, in the one
    // write that forgets the charge; the amount given back, 0 when no charge of it is known.
    virtual int RefundLastCharge(Vedozorari::ProductPackageType package, const char* details) = 0;
    virtual void BuyProductPackage(Vedozorari::ProductPackageType type, const char* placement) = 0;
    virtual void BuyStoreProductPackage(Vedozorari::ProductPackageType type, const char* placement) = 0;
    virtual bool AreStoreProductsReady() const = 0;
    // A purchase (a package or a store receipt being validated) has started and not yet ended;
    // another one started meanwhile is refused.
    virtual bool IsPurchaseRunning() const = 0;
    virtual SP<Vedozorari::Money> GetMoneyDeliverDataForPackage(Vedozorari::ProductPackageType type) const = 0;
    virtual SP<Vedozorari::Money> GetPriceToUseForPackage(Vedozorari::ProductPackageType type) const = 0;
    virtual const char* GetPriceToUseForStorePackage(Vedozorari::ProductPackageType type) = 0;
    virtual const CVector<Vedozorari::CProductPackage>& GetAllNonStoreProductPackages() const = 0;
    virtual int GetDiscountPercentForPackage(Vedozorari::ProductPackageType type) const = 0;
    virtual SP<Vedozorari::Money> GetOldPriceForPackage(Vedozorari::ProductPackageType type) const = 0;

    // Advances the services' managers once a frame.
    virtual void Update(const CTimer& timer) = 0;

    // Connection.
    virtual bool IsFacebookConnected() const = 0;
    virtual bool IsFacebookUserAuthenticated() const = 0;
    virtual void FacebookConnect(bool silent) = 0;
    // Leaves the social network when connected to it; nothing otherwise.
    virtual void FacebookDisconnect() = 0;
    virtual bool IsConnectedToServer() const = 0;
    virtual void ConnectToStoredNetwork(bool silent) = 0;
    virtual bool IsSilentReconnectAllowed() = 0;

    // Messages and friends.
    virtual void AcceptMessage(long long messageId) = 0;
    virtual void CheckForNewMessages() = 0;
    virtual void RejectMessage(long long messageId) = 0;
    virtual SP<Vedozorari::CAppSocialUser> GetSocialUser(long long userId) const = 0;
    virtual SP<Vedozorari::CAppSocialUser> GetCurrentSocialUser() const = 0;
    virtual CVector<Vedozorari::CAppSocialUser> GetFriends() const = 0;
    virtual void AddFriendCollaboration(int containerId, long long userId) = 0;
    // Helps the friend open the lock the request named.
    virtual void SendResponseCollaboration(long long userId, int containerId) = 0;
    virtual void UpdateFriendProgression() = 0;
    virtual CVector<long long> GetFriendProgressionUserIdsForLevelId(int levelId) const = 0;

    // Appointments.
    virtual CVector<AppAppointmentItemDto> GetAppointmentItems() = 0;
    virtual void UseAppointmentItem(Vedozorari::ItemType type, const char* details) = 0;
    virtual double GetLastAppointmentUpdateTime(Vedozorari::ItemType type) = 0;

    // Collections.
    virtual const AppCollectiblesDto& GetCollectibles() const = 0;
    virtual void AddCollectibles(const CVector<long long>& ids, unsigned int levelId, const CString& placement) = 0;
    virtual bool OwnsCollectible(long long id) const = 0;
    virtual bool IsCollectionComplete(const CollectionDescription& description) const = 0;
    // True once after each list of collectibles the backend sent, then false until the next.
    virtual bool TakeCollectiblesFetched() = 0;
    virtual const CVector<AppCollectionStatusDto>& GetCompletedCollections() const = 0;
    virtual void CompleteCollection(unsigned int collectionId) = 0;
    virtual void RedeemCollectionReward(unsigned int collectionId, const CString& placement) = 0;

    // Settings and tutorials.
    virtual void SaveSerialisable(IJsonSerialisable& serialisable) = 0;
    virtual void LoadSerialisable(IJsonSerialisable& serialisable) = 0;
    virtual bool IsTutorialCompleted(int id) const = 0;
    virtual bool IsTutorialGroupCompleted(int group) const = 0;
    virtual void TutorialGroupCompleted(int group) = 0;

    // Refreshes everything from the backend; runs after every successful connect.
    virtual void SynchroniseWithServer() = 0;
};
