/*
 * Reports purchases to the tracking API as a begin call and a done call. Both look the product up
 * among the definitions taken at construction and send nothing when it is not there. The start
 * builds the transaction id and keeps it in a member, and the completion sends that same id, which
 * ties the two reports together.
 */
#include "vedozorari/product/CStoreTracker.h"

#include "core/store/CProduct.h"
#include "vedozorari-clientapi/product/AppProductApi.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/install/ITimeProvider.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Vedozorari
{
CStoreTracker::CStoreTracker(const CVector<SProductDefinition>& definitions, ICoreUserIdProvider& coreUserIds,
                             IInstallIdProvider& installIds, ISignInSourceProvider& signInSources, AppProductApi& api,
                             const SRpcData& rpcData, ITimeProvider& time, bool test)
    : coreUserIds(coreUserIds)
    , installIds(installIds)
    , signInSources(signInSources)
    , api(api)
    , rpcData(rpcData)
    , time(time)
    , test(test)
{
    // A completion with no start before it sends an empty id instead of stray bytes.
    std::memset(transactionId, 0, sizeof(transactionId));
    for (const SProductDefinition& definition : definitions)
    {
        STrackerProductDefinition copy;
        copy.productId.Set(definition.productId);
        copy.packageType = definition.packageType;
        copy.value1 = definition.value1;
        copy.value2 = definition.value2;
        // The parameter has the same name and hides the member, so this-> is needed to reach the
        // tracker's own list.
        this->definitions.PushBack(copy);
    }
}

long long CStoreTracker::GetCents(float price)
{
    // In double: the float nearest 4.99 lies just below it, and cutting would charge 498.
    return std::llround(static_cast<double>(price) * 100.0);
}

// Linear search by exact, case-sensitive id. The result points into definitions, and null also
// covers a null product or one without an id, so callers need just one check before they use the
// product.
const CStoreTracker::STrackerProductDefinition* CStoreTracker::Find(const ::CProduct* product) const
{
    if (product == nullptr || product->GetProductId() == nullptr)
        return nullptr;
    for (const STrackerProductDefinition& definition : definitions)
    {
        if (definition.productId.Get() != nullptr &&
            std::strcmp(definition.productId.Get(), product->GetProductId()) == 0)
            return &definition;
    }
    return nullptr;
}

void CStoreTracker::OnPurchaseStart(const ::CProduct* product)
{
    const STrackerProductDefinition* definition = Find(product);
    if (definition == nullptr)
        return;
    // Read once, so that the time inside the id equals the time reported with it: install id "ab"
    // at second 1000 gives "ab1000".
    const long long now = time.GetSecsSince1970();
    std::snprintf(transactionId, sizeof(transactionId), "%s%lld", installIds.GetInstallId(), now);
    const ExternalStoreReceiptPayloadDTO receipt("", "", definition->productId.Get(), "", GetCents(product->GetPrice()),
                                                 product->GetCurrencyCode());
    api.trackStoreTransactionBegin(rpcData, signInSources.GetSignInSource(), coreUserIds.GetCoreUserId(),
                                   definition->packageType, receipt, now, transactionId, installIds.GetInstallId(),
                                   test);
}

void CStoreTracker::OnPurchaseCompleted(const ::CProduct* product, const char*, unsigned int, const char*, const char*,
                                        const CAmazonPurchase*)
{
    const STrackerProductDefinition* definition = Find(product);
    if (definition == nullptr)
        return;
    const ExternalStoreReceiptPayloadDTO receipt("", "", definition->productId.Get(), "", GetCents(product->GetPrice()),
                                                 product->GetCurrencyCode());
    // The time is that of the completion, while transactionId still holds what the last start
    // wrote.
    api.trackStoreTransactionDone(rpcData, signInSources.GetSignInSource(), coreUserIds.GetCoreUserId(),
                                  definition->packageType, receipt, time.GetSecsSince1970(), transactionId,
                                  installIds.GetInstallId(), test);
}
} // namespace Vedozorari
