#pragma once
// Listens to the platform store and reports the beginning and the end of every store
// transaction of a known product to the backend (tracked, so the reports survive being
// offline). The end carries the transaction id made at the beginning.

#include "core/containers/CVector.h"
#include "core/store/IStoreCallback.h"
#include "core/strings/CString.h"
#include "vedozorari/product/SProductDefinition.h"

class CProduct;

namespace Vedozorari
{
class AppProductApi;
class ICoreUserIdProvider;
class IInstallIdProvider;
class ISignInSourceProvider;
class ITimeProvider;
struct SRpcData;

class CStoreTracker : public IStoreCallback
{
public:
    struct STrackerProductDefinition
    {
        CString productId;
        ProductPackageType packageType = 0;
        int value1 = 0;
        int value2 = 0;
    };

    // The definitions are copied; everything else is borrowed.
    CStoreTracker(const CVector<SProductDefinition>& definitions, ICoreUserIdProvider& coreUserIds,
                  IInstallIdProvider& installIds, ISignInSourceProvider& signInSources, AppProductApi& api,
                  const SRpcData& rpcData, ITimeProvider& time, bool test);

    void OnPurchaseStart(const ::CProduct* product) override;
    void OnPurchaseFailedWithError(const ::CProduct*, int) override {}
    void OnPurchaseCanceled(const ::CProduct*) override {}
    void OnPurchaseCompleted(const ::CProduct* product, const char* receipt, unsigned int receiptLength,
                             const char* signature, const char* transactionId,
                             const CAmazonPurchase* amazonPurchase) override;
    void OnPurchaseRestored(const ::CProduct*, const char*, unsigned int, const char*, const char*) override {}
    void OnRestoreFinished() override {}
    void OnRestoreFailed() override {}

    const char* GetTransactionId() const { return transactionId; }

    // The store's price in hundredths, rounded to the nearest (a float of 4.99 gives 499).
    static long long GetCents(float price);

private:
    const STrackerProductDefinition* Find(const ::CProduct* product) const;

    ICoreUserIdProvider& coreUserIds;
    IInstallIdProvider& installIds;
    ISignInSourceProvider& signInSources;
    AppProductApi& api;
    const SRpcData& rpcData;
    ITimeProvider& time;
    bool test;
    char transactionId[256];
    CVector<STrackerProductDefinition> definitions;
};
} // namespace Vedozorari
