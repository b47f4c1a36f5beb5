/*
 * Runs the game's side of in-app purchases: it holds the product list, passes requests to the
 * platform object and turns the platform's answers into calls on the game's callback. Answers
 * arrive through the callback methods here, driven by Update. A purchase is handed to the game
 * only once its product has been verified by a product response. One that completes earlier is
 * kept in memory and on disk, and delivered when the details for that product arrive. Changes to
 * the kept list are therefore followed by a save.
 */
#include "core/store/CIosStore.h"

#include "core/base/CLog.h"
#include "core/io/CAtomicFileWriter.h"
#include "core/io/CDataBuffer.h"
#include "core/io/CFileData.h"
#include "core/io/CFileUtil.h"
#include "core/store/CIosStorePlatform.h"
#include "core/store/CProduct.h"
#include "core/store/IIosStoreCallback.h"
#include "core/store/StoreFileFormat.h"

#include <cstring>
#include <string>

using namespace StoreFileFormat;

const char* const CIosStore::KEPT_FILENAME = "storekept.dat";

namespace
{
const int32_t KEPT_VERSION = 1;
} // namespace

CIosStore::CIosStore(const CVector<SProductDefinition>& definitions, IIosStoreCallback* callback, const char* directory)
    : requestState(REQUEST_NOT_LOADED), purchaseState(PURCHASE_NONE), callback(callback), purchasingId("")
{
    for (int i = 0; i < definitions.GetSize(); ++i)
        products.PushBack(new CProduct(definitions[i].productId, definitions[i].consumable));
    // The file name is appended directly, so the directory must bring its own trailing separator:
    // "saves/" gives "saves/storekept.dat". A null directory leaves the bare file name.
    keptPath.Set((std::string(directory != nullptr ? directory : "") + KEPT_FILENAME).c_str());
    // Loaded before the platform exists, so the kept list is complete before any answer can look
    // for duplicates in it or add to it.
    LoadKeptPurchasesFile();
    platform = new CIosStorePlatform(this, directory);
}

CIosStore::~CIosStore()
{
    // Dropped first, while the products and kept purchases that its callbacks use still exist.
    platform = nullptr;
    for (int i = 0; i < products.GetSize(); ++i)
        delete products[i];
    ClearKeptPurchases();
}

void CIosStore::RequestOnlineProductList()
{
    requestState = REQUEST_IN_FLIGHT;
    CVector<const char*> ids;
    for (int i = 0; i < products.GetSize(); ++i)
        ids.PushBack(products[i]->GetProductId());
    platform->RequestOnlineProductList(ids);
}

// Refuses while any purchase is in flight. The second test can still refuse one product after
// that, since purchasingId is cleared only when an answer finds its product verified; other
// products can be bought meanwhile.
bool CIosStore::CanStartPurchase(CProduct* product) const
{
    if (purchaseState == PURCHASE_PURCHASING || !CIosStorePlatform::CanMakePayments())
        return false;
    return purchasingId.Get()[0] == '\0' || std::strcmp(purchasingId.Get(), product->GetProductId()) != 0;
}

bool CIosStore::BuyProduct(CProduct* product)
{
    if (!CanStartPurchase(product))
        return false;
    // State and id are set before the platform is called, so an answer given from inside that call
    // would not be overwritten afterwards.
    purchaseState = PURCHASE_PURCHASING;
    purchasingId.Set(product->GetProductId());
    platform->BuyProduct(product->GetProductId());
    return true;
}

void CIosStore::Update() { platform->Update(); }

CProduct* CIosStore::GetProductById(const char* productId) const
{
    if (productId == nullptr)
        return nullptr;
    for (int i = 0; i < products.GetSize(); ++i)
    {
        if (std::strcmp(products[i]->GetProductId(), productId) == 0)
            return products[i];
    }
    return nullptr;
}

// Gives null both for an unknown id and for a product still waiting for its details, so callers
// treat the two alike.
CProduct* CIosStore::GetVerifiedProduct(const char* productId) const
{
    CProduct* product = GetProductById(productId);
    return product != nullptr && product->IsVerified() ? product : nullptr;
}

void CIosStore::ProductRequestResponseReceived(const char* productId, const char* title, const char* description,
                                               const char* priceText, float price, const char* currencyCode)
{
    CProduct* product = GetProductById(productId);
    if (product == nullptr)
        return;
    product->Verify(title, description, priceText, price, currencyCode);
    // Oldest first. Each one leaves the disk only after the store has taken it.
    for (int i = 0; i < keptPurchases.GetSize();)
    {
        CPurchase* kept = keptPurchases[i];
        if (std::strcmp(kept->productId.Get(), productId) != 0)
        {
            ++i;
            continue;
        }
        callback->PurchaseCompleted(product, kept->receipt.Get(), kept->receiptLength, kept->transactionId.Get());
        // The next element moves into position i, so i advances only past purchases of other
        // products. With kept products X, Y, X and details for X, index 0 is delivered, Y is
        // passed over at index 0, and the second X is delivered at index 1.
        keptPurchases.RemoveElement(i);
        delete kept;
        SaveKeptPurchases();
    }
}

void CIosStore::ProductRequestResponseReceived()
{
    // Starts from success and lets one unverified product undo it: three products with two
    // answered end as REQUEST_NOT_LOADED, and the request can be told apart from a full one. An
    // empty product list counts as all verified.
    requestState = REQUEST_ALL_VERIFIED;
    for (int i = 0; i < products.GetSize(); ++i)
    {
        if (!products[i]->IsVerified())
            requestState = REQUEST_NOT_LOADED;
    }
    callback->ProductRequestResponseReceived();
}

void CIosStore::ProductRequestResponseFailedWithError(int error)
{
    requestState = REQUEST_NOT_LOADED;
    callback->ProductRequestResponseFailedWithError(error);
}

void CIosStore::RestoreFinished() { callback->RestoreFinished(); }

void CIosStore::RestoreFailed() { callback->RestoreFailed(); }

// The purchase state changes even for an unknown or unverified product, but the game is then not
// told and purchasingId stays set.
void CIosStore::PurchaseFailedWithError(const char* productId, int error)
{
    purchaseState = PURCHASE_FAILED;
    CProduct* product = GetVerifiedProduct(productId);
    if (product == nullptr)
        return;
    purchasingId.Set("");
    callback->PurchaseFailedWithError(product, error);
}

void CIosStore::PurchaseCancelled(const char* productId)
{
    purchaseState = PURCHASE_CANCELLED;
    CProduct* product = GetVerifiedProduct(productId);
    if (product == nullptr)
        return;
    purchasingId.Set("");
    callback->PurchaseCancelled(product);
}

void CIosStore::PurchaseCompleted(const char* productId, const char* receipt, unsigned int receiptLength,
                                  const char* transactionId)
{
    purchaseState = PURCHASE_COMPLETED;
    // Null here covers ids that are not in the product list too; those purchases are kept as well,
    // not dropped.
    CProduct* product = GetVerifiedProduct(productId);
    if (product != nullptr)
    {
        purchasingId.Set("");
        callback->PurchaseCompleted(product, receipt, receiptLength, transactionId);
        return;
    }
    // A transaction answered again after a crash may already be kept: once is enough.
    for (int i = 0; i < keptPurchases.GetSize(); ++i)
    {
        // A purchase without a transaction id cannot be recognised as a repeat, so it is added
        // each time.
        if (transactionId != nullptr && std::strcmp(keptPurchases[i]->transactionId.Get(), transactionId) == 0)
            return;
    }
    // The transaction is finished when this returns, so the purchase must be on disk first.
    CPurchase* kept = new CPurchase();
    kept->productId.Set(productId != nullptr ? productId : "");
    kept->receipt.Set(receipt != nullptr ? receipt : "");
    kept->receiptLength = receiptLength;
    kept->transactionId.Set(transactionId != nullptr ? transactionId : "");
    keptPurchases.PushBack(kept);
    SaveKeptPurchases();
}

// Unlike PurchaseCompleted, this keeps nothing for a product that is not verified: the restore is
// dropped. It also leaves purchaseState alone.
void CIosStore::RestoreCompleted(const char* productId, const char* receipt, unsigned int receiptLength,
                                 const char* transactionId)
{
    CProduct* product = GetVerifiedProduct(productId);
    if (product == nullptr)
        return;
    purchasingId.Set("");
    callback->PurchaseRestored(product, receipt, receiptLength, transactionId);
}

void CIosStore::ClearKeptPurchases()
{
    for (int i = 0; i < keptPurchases.GetSize(); ++i)
        delete keptPurchases[i];
    keptPurchases.Clear();
}

// Appends record by record and may return false halfway: if the second of three records is cut
// short, the first is already in the list. The caller has to clear the list on failure.
bool CIosStore::LoadKeptPurchases(const unsigned char* data, unsigned int size)
{
    // The buffer takes its size as an int, so anything above the largest positive int is refused
    // before the cast.
    if (data == nullptr || size > 0x7fffffffu)
        return false;
    CDataBuffer buffer(data, static_cast<int>(size));
    int32_t version = 0;
    int32_t count = 0;
    if (!ReadInt(buffer, version) || version != KEPT_VERSION || !ReadInt(buffer, count) || count < 0)
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        const char* productId = ReadText(buffer, data);
        const char* receipt = productId != nullptr ? ReadText(buffer, data) : nullptr;
        int32_t length = 0;
        if (receipt == nullptr || !ReadInt(buffer, length) || length < 0)
            return false;
        const char* transactionId = ReadText(buffer, data);
        if (transactionId == nullptr)
            return false;
        CPurchase* kept = new CPurchase();
        kept->productId.Set(productId);
        kept->receipt.Set(receipt);
        kept->receiptLength = static_cast<unsigned int>(length);
        kept->transactionId.Set(transactionId);
        keptPurchases.PushBack(kept);
    }
    return true;
}

void CIosStore::LoadKeptPurchasesFile()
{
    if (!CFileUtil::FileExists(keptPath.Get()))
        return;
    CFileData file(keptPath.Get());
    // An empty file is treated as no purchases and is not deleted.
    if (file.GetSize() == 0)
        return;
    if (!LoadKeptPurchases(file.GetData(), file.GetSize()))
    {
        CLog::Error("Store: kept purchases file %s is malformed; deleted", keptPath.Get());
        ClearKeptPurchases();
        CFileUtil::RemoveFile(keptPath.Get());
    }
}

// Rewrites the whole file from the list, in the field order LoadKeptPurchases reads: product id,
// receipt, receipt length, transaction id. Changing the order or the fields needs a new
// KEPT_VERSION. Delivering the last purchase writes a file with count 0 rather than removing it.
void CIosStore::SaveKeptPurchases() const
{
    std::string bytes;
    AppendInt(bytes, KEPT_VERSION);
    AppendInt(bytes, keptPurchases.GetSize());
    for (int i = 0; i < keptPurchases.GetSize(); ++i)
    {
        AppendText(bytes, keptPurchases[i]->productId.Get());
        AppendText(bytes, keptPurchases[i]->receipt.Get());
        AppendInt(bytes, static_cast<int32_t>(keptPurchases[i]->receiptLength));
        AppendText(bytes, keptPurchases[i]->transactionId.Get());
    }
    // A failed write is only logged; the purchase stays in memory and the next save tries again
    // with the full list.
    if (!CAtomicFileWriter::Write(keptPath.Get(), bytes.data(), static_cast<unsigned int>(bytes.size()),
                                  CAtomicFileWriter::ACCESS_PRIVATE))
        CLog::Error("Store: kept purchases could not be saved to %s", keptPath.Get());
}
