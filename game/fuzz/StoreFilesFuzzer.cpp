// Any bytes read as one of the store's files (delivered purchases, saved store state, kept
// purchases, open payments, pending receipts, the product list, the currency balances) are
// refused or give records whose texts all lie within the bytes and whose store backend is a known one.
#include "core/base/CLog.h"
#include "core/containers/CVector.h"
#include "core/store/CIosStore.h"
#include "core/store/CLocalStoreHandler.h"
#include "core/store/CPurchases.h"
#include "core/store/CPurchasesLoader.h"
#include "core/store/CStore.h"
#include "store/StoreManager.h"
#include "vedozorari/currency/CVirtualCurrencyManager.h"
#include "vedozorari/product/CProductManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// A folder that does not exist: the readers under test find no files of their own.
const char* const NO_FOLDER = "/nonexistent-grell-fuzz/";

void CheckText(const char* text, size_t limit)
{
    if (text == nullptr || std::strlen(text) > limit)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    // An exact copy: a read past the end is a fault the sanitizer sees.
    const std::vector<unsigned char> bytes(data, data + size);
    const unsigned int length = static_cast<unsigned int>(bytes.size());

    CPurchases purchases;
    CPurchasesLoader::Load(purchases, bytes.data(), length);
    for (int i = 0; i < purchases.GetCount(); ++i)
    {
        CheckText(purchases.GetPurchase(i).GetProductId(), size);
        CheckText(purchases.GetPurchase(i).GetReceipt(), size);
    }

    CStore::CSavedStoreState state(NO_FOLDER);
    if (!state.Read(bytes.data(), length) && (state.GetState() != 0 || state.GetProductId()[0] != '\0'))
        std::abort();
    CheckText(state.GetProductId(), size);

    CIosStore store(CVector<SProductDefinition>(), nullptr, NO_FOLDER);
    store.LoadKeptPurchases(bytes.data(), length);
    CLocalStoreHandler handler(nullptr, NO_FOLDER);
    handler.LoadPayments(bytes.data(), length);

    const char* text = reinterpret_cast<const char*>(bytes.data());
    CVector<SP<SPendingPurchaseData>> pending;
    StoreManager::ReadPendingPurchases(text, bytes.size(), pending);
    for (const SP<SPendingPurchaseData>& purchase : pending)
    {
        // Only a store this build knows can ever validate a kept purchase.
        const int backend = static_cast<int>(purchase->storeBackend);
        if (backend < CStore::STORE_BACKEND_APP_STORE || backend > CStore::STORE_BACKEND_AMAZON)
            std::abort();
        for (const CString* field :
             {&purchase->productId, &purchase->currency, &purchase->receipt, &purchase->signature,
              &purchase->purchaseToken, &purchase->amazonUserId, &purchase->transactionId, &purchase->placement})
            CheckText(field->Get(), size);
    }
    // What was read is written back as text that reads back to as many purchases.
    const std::string written = StoreManager::WritePendingPurchases(pending);
    CVector<SP<SPendingPurchaseData>> again;
    if (!StoreManager::ReadPendingPurchases(written.data(), written.size(), again) ||
        again.GetSize() != pending.GetSize())
        std::abort();

    CVector<Vedozorari::CProductPackage> packages;
    if (!Vedozorari::CProductManager::ReadProductList(text, bytes.size(), packages) && packages.GetSize() != 0)
        std::abort();

    Vedozorari::CVirtualCurrencyManager::SState balances;
    if (!Vedozorari::CVirtualCurrencyManager::ReadState(text, bytes.size(), balances) &&
        (balances.hard != 0 || balances.soft != 0 || balances.offlineDelta != 0))
        std::abort();
    return 0;
}
