#pragma once
// The player's boosters: how many of each type are held and whether each is unlocked. The
// local authority for the amounts: use, add and unlock change "boosters.dat" at once; the
// backend is told of every use and asked to unlock boosters whose lock opened.

#include "derar/booster/AppBoosterAmountDto.h"
#include "derar/booster/AppBoosterApi.h"
#include "derar/booster/CBoosterProvider.h"
#include "derar/core/CDeliveredPurchases.h"
#include "derar/core/IDerar.h"
#include "vedozorari-common/items/ItemType.h"

#include <string>

namespace Vedozorari
{
class ICoreUserIdProvider;
class IInstallIdProvider;
class IPersistenceManager;
class ISignInSourceProvider;
class ITimeProvider;
struct SApiInitData;
struct SRpcData;
} // namespace Vedozorari

namespace Derar
{
class IBoosterManagerListener
{
public:
    virtual ~IBoosterManagerListener() {}
    virtual void OnBoosterUnlocked(const AppBoosterDto& booster) = 0;
};

class IBoosterManager : public IBaseManager
{
public:
    virtual const AppBoosterDto* GetBooster(Vedozorari::ItemType type) const = 0;
    virtual const CVector<AppBoosterDto>& GetBoosters() const = 0;
    virtual void UnlockBooster(Vedozorari::ItemType type) = 0;
    // The records of the boosters used, as they stand after the use.
    virtual CVector<AppBoosterDto> UseBoosters(CVector<AppBoosterAmountDto>& requests, const char* data) = 0;
    virtual void AddBooster(Vedozorari::ItemType type, long long amount) = 0;
    virtual void WipeBoosters(long long coreUserId) = 0;
};

class CBoosterManager : public IBoosterManager, private IAppBoosterApiUnlockBoosterResponseListener
{
public:
    static const char* const mFileName;
    static const int AVAILABILITY_LOCKED = 1;
    static const int AVAILABILITY_UNLOCKED = 2;

    struct SUnlockBoosterRequestData
    {
        int requestId = 0;
        long long typeId = 0;
    };

    CBoosterManager(const IBoosterProvider& provider, const Vedozorari::IPersistenceManager& persistence,
                    const Vedozorari::SRpcData& rpcData, const Vedozorari::SApiInitData& init,
                    Vedozorari::IInstallIdProvider& installIds, Vedozorari::ISignInSourceProvider& sources,
                    Vedozorari::ICoreUserIdProvider& users, Vedozorari::ITimeProvider& time,
                    IBoosterManagerListener& listener);
    ~CBoosterManager() override;
    CBoosterManager(const CBoosterManager&) = delete;
    CBoosterManager& operator=(const CBoosterManager&) = delete;

    void Initialize() override {}
    const AppBoosterDto* GetBooster(Vedozorari::ItemType type) const override;
    const CVector<AppBoosterDto>& GetBoosters() const override { return boosters; }
    void UnlockBooster(Vedozorari::ItemType type) override;
    CVector<AppBoosterDto> UseBoosters(CVector<AppBoosterAmountDto>& requests, const char* data) override;
    void AddBooster(Vedozorari::ItemType type, long long amount) override;
    // The same, with the purchase that paid for it kept in the same write.
    void AddBoosterForPurchase(Vedozorari::ItemType type, long long amount, const SDeliveredPurchase& purchase);
    // Null unless the kept boosters hold the delivery of that purchase.
    const SDeliveredPurchase* FindDeliveredPurchase(int ticket, int package) const
    {
        return delivered.Find(ticket, package);
    }
    void WipeBoosters(long long coreUserId) override;
    const CVector<SUnlockBoosterRequestData>& GetPendingUnlocks() const { return unlocks; }

    // Reads the "localState" records of the file text over the list: a known type is replaced,
    // another appended. False for an empty text. The purchases delivered go to delivered when given.
    static bool ReadRecords(const char* text, int length, CVector<AppBoosterDto>& list,
                            CDeliveredPurchases* delivered = nullptr);
    static std::string WriteRecords(const CVector<AppBoosterDto>& list, const CDeliveredPurchases* delivered = nullptr);

private:
    void onUnlockBoosterSuccess(int requestId, const AppBoosterDto& result) override;
    void onUnlockBoosterFailed(int requestId, const Vedozorari::SRpcError& error) override;

    bool OnLockStateChanged(SLockStateChangedContent content);
    bool OnInternalStateChanged(const SInternalStateChangedContent& content);

    bool IsUnlockedFromStart(long long typeId) const;
    void BuildList();
    bool Load();
    void Save();
    int FindIndex(long long typeId) const;
    void UnlockAnswer(int requestId);

    const IBoosterProvider& provider;
    Vedozorari::IInstallIdProvider& installIds;
    Vedozorari::ISignInSourceProvider& sources;
    Vedozorari::ICoreUserIdProvider& users;
    Vedozorari::ITimeProvider& time;
    const Vedozorari::IPersistenceManager& persistence;
    const Vedozorari::SRpcData& rpcData;
    AppBoosterApi api;
    CVector<AppBoosterDto> boosters;
    CVector<SUnlockBoosterRequestData> unlocks;
    CDeliveredPurchases delivered;
    IBoosterManagerListener& listener;
};
} // namespace Derar
