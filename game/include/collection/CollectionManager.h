#pragma once
// The player's collectibles and the backend's status of each collection. New collectibles,
// completed collections and redeemed rewards go to the backend through three per-user queue
// files: an entry is written to its file before its request leaves, and an answer removes
// only the entries its own request carried, so a crash or a kill never loses collectibles;
// whatever is left is sent again at the next synchronisation.

#include "collection/AppCollectiblesDto.h"
#include "collection/AppCollectiblesUpdateDto.h"
#include "collection/AppCollectionDto.h"
#include "collection/AppCollectionFeatureApi.h"
#include "collection/AppCollectionStatusDto.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "derar/core/IDerar.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace Flash
{
class IEventDispatcher;
}
namespace Vedozorari
{
class ICoreUserIdProvider;
class IPersistenceManager;
struct SApiInitData;
struct SRpcData;
} // namespace Vedozorari

struct SPendingRedeem
{
    AppCollectionDto dto;
    CString placement;
};

class ICollectionManager : public Derar::IBaseManager
{
public:
    virtual const AppCollectiblesDto& GetCollectibles() const = 0;
    virtual void AddCollectible(const CVector<long long>& ids, unsigned int levelId, const CString& placement) = 0;
    virtual void CompleteCollection(unsigned int collectionId) = 0;
    virtual void RedeemCollectionReward(unsigned int collectionId, const CString& placement) = 0;
    virtual const CVector<AppCollectionStatusDto>& GetCompletedCollections() const = 0;
    virtual Flash::IEventDispatcher& GetEventDispatcher() = 0;
    virtual void RefreshCollectionAndCollectibleStatus() = 0;
    virtual void CheckPendingCollectionReceipt() = 0;
    // True once after each list of collectibles the backend sent, then false until the next.
    virtual bool TakeCollectiblesFetched() { return false; }
};

class CollectionManager : public ICollectionManager,
                          public IAppCollectionFeatureApiGetAllCollectiblesResponseListener,
                          public IAppCollectionFeatureApiAddToCollectionResponseListener,
                          public IAppCollectionFeatureApiGetCollectionsResponseListener,
                          public IAppCollectionFeatureApiUnlockRewardResponseListener,
                          public IAppCollectionFeatureApiRedeemRewardResponseListener
{
public:
    static const char* const PENDING_COLLECTIBLES_FILENAME;
    static const char* const PENDING_COMPLETED_FILENAME;
    static const char* const PENDING_REDEEM_FILENAME;

    CollectionManager(const Vedozorari::IPersistenceManager& persistence, Vedozorari::ICoreUserIdProvider& users,
                      const Vedozorari::SRpcData& rpcData, Vedozorari::SApiInitData& apiInitData,
                      Flash::IEventDispatcher& dispatcher);
    CollectionManager(const CollectionManager&) = delete;
    CollectionManager& operator=(const CollectionManager&) = delete;

    void Initialize() override {}
    const AppCollectiblesDto& GetCollectibles() const override { return collectibles; }
    // Owns the new ids at once; the update is queued (and its file written) before it is sent.
    void AddCollectible(const CVector<long long>& ids, unsigned int levelId, const CString& placement) override;
    void CompleteCollection(unsigned int collectionId) override;
    void RedeemCollectionReward(unsigned int collectionId, const CString& placement) override;
    const CVector<AppCollectionStatusDto>& GetCompletedCollections() const override { return completed; }
    Flash::IEventDispatcher& GetEventDispatcher() override { return dispatcher; }
    void RefreshCollectionAndCollectibleStatus() override;
    // Reads the three queue files and sends every entry again, one request per entry.
    void CheckPendingCollectionReceipt() override;
    bool TakeCollectiblesFetched() override;

    void onGetAllCollectiblesSuccess(int requestId, const AppCollectiblesDto& result) override;
    void onGetAllCollectiblesFailed(int, const Vedozorari::SRpcError&) override {}
    void onAddToCollectionSuccess(int requestId, const AppCollectiblesDto& result) override;
    void onAddToCollectionFailed(int requestId, const Vedozorari::SRpcError& error) override;
    void onGetCollectionsSuccess(int requestId, const CVector<AppCollectionStatusDto>& result) override;
    void onGetCollectionsFailed(int, const Vedozorari::SRpcError&) override {}
    void onUnlockRewardSuccess(int requestId, const CVector<AppCollectionStatusDto>& result) override;
    void onUnlockRewardFailed(int requestId, const Vedozorari::SRpcError& error) override;
    void onRedeemRewardSuccess(int requestId, const CVector<AppCollectionStatusDto>& result) override;
    void onRedeemRewardFailed(int requestId, const Vedozorari::SRpcError& error) override;

    int GetPendingCollectiblesCount() const { return pendingCollectibles.entries.GetSize(); }
    int GetPendingCompletedCount() const { return pendingCompleted.entries.GetSize(); }
    int GetPendingRedeemCount() const { return pendingRedeems.entries.GetSize(); }

    // The readers of the three queue files: false, logged, with the list emptied, for a text
    // that is not a queue (empty, "{}", unparsable, no array under its root key, an entry
    // without its members). Exposed for fuzzing.
    static bool ReadPendingCollectibles(const char* text, size_t length, CVector<AppCollectiblesUpdateDto>& out);
    static bool ReadPendingCompleted(const char* text, size_t length, CVector<AppCollectionDto>& out);
    static bool ReadPendingRedeems(const char* text, size_t length, CVector<SPendingRedeem>& out);

private:
    // A queue of one kind of request; each entry has a serial, and each request sent carries
    // exactly one entry, so an answer removes exactly what its request carried.
    template <typename T>
    struct SQueue
    {
        struct SEntry
        {
            int serial;
            T value;
        };
        CVector<SEntry> entries;
        std::unordered_map<int, int> serialByRequest;
    };

    template <typename T>
    int Enqueue(SQueue<T>& queue, const T& value);
    template <typename T>
    void Answered(SQueue<T>& queue, int requestId, bool success, const char* fileName,
                  std::string (*write)(const CVector<T>&));
    template <typename T>
    void SaveQueue(const SQueue<T>& queue, const char* fileName, std::string (*write)(const CVector<T>&)) const;
    std::string LoadFile(const char* fileName) const;

    void SendCollectibles(int serial, const AppCollectiblesUpdateDto& update);
    void SendCompleted(int serial, const AppCollectionDto& collection);
    void SendRedeem(int serial, const SPendingRedeem& redeem);

    static std::string WriteCollectibles(const CVector<AppCollectiblesUpdateDto>& list);
    static std::string WriteCompleted(const CVector<AppCollectionDto>& list);
    static std::string WriteRedeems(const CVector<SPendingRedeem>& list);

    const Vedozorari::SRpcData& rpcData;
    Flash::IEventDispatcher& dispatcher;
    AppCollectiblesDto collectibles;
    bool collectiblesFetched = false;
    CVector<AppCollectionStatusDto> completed;
    AppCollectionFeatureApi api;
    const Vedozorari::IPersistenceManager& persistence;
    Vedozorari::ICoreUserIdProvider& users;
    SQueue<AppCollectionDto> pendingCompleted;
    SQueue<SPendingRedeem> pendingRedeems;
    SQueue<AppCollectiblesUpdateDto> pendingCollectibles;
    int nextSerial = 1;
};
