/*
 * Joins the game's purchase listeners to the store backend and remembers which receipts were
 * already delivered. Requests go to the backend, which reports back through this object; the
 * results then pass to the listeners. Receipts are kept in a main file and a backup, both read
 * during construction, and a completed purchase is checked against them first. The nested
 * CSavedStoreState keeps a number and a product id in a file of its own.
 */
#include "core/store/CStore.h"

#include "core/base/CLog.h"
#include "core/io/CAtomicFileWriter.h"
#include "core/io/CDataBuffer.h"
#include "core/io/CFileData.h"
#include "core/io/CFileUtil.h"
#include "core/platform/CTime.h"
#include "core/store/CIosStore.h"
#include "core/store/CProduct.h"
#include "core/store/CPurchasesLoader.h"
#include "core/store/CStoreCallbackList.h"
#include "core/store/StoreFileFormat.h"

#include <string>

const char* const CStore::mFilename = "purchases.dat";
const char* const CStore::mBackupFilename = "purchases.bak";
const char* const CStore::CSavedStoreState::mStateFilename = "storestate.dat";

namespace
{
// A request still unanswered is not repeated sooner than this.
const uint64_t REFRESH_INTERVAL_MS = 800;
} // namespace

CStore::CStore(const char* directory, const CVector<IStoreCallback*>& callbacks,
               const CVector<SProductDefinition>& products, EPlatform platform, const char* verificationKey,
               ESubPlatform subPlatform)
    : refreshDeadline(0)
    , listeners(new CStoreCallbackList(callbacks))
    , directory(directory != nullptr ? directory : "")
    , savedStoreState(directory != nullptr ? directory : "")
{
    // Runs after the members are set up, because the backend receives both this object and the
    // directory.
    Initialize(products, platform, verificationKey, subPlatform);
}

CStore::~CStore()
{
    // The backend goes first: it may still hold transactions that would call back.
    iosStore = nullptr;
}

// Every platform gets the same backend; Android only adds a warning. The key and the sub-platform
// are not used.
void CStore::Initialize(const CVector<SProductDefinition>& products, EPlatform platform, const char*, ESubPlatform)
{
    if (platform == PLATFORM_ANDROID)
        CLog::Warning("Store: no Android store on this platform; using the local store");
    iosStore = new CIosStore(products, this, directory.Get());
    LoadPurchases();
}

// Does nothing once all products are verified, or while an earlier request is still within its
// waiting time.
void CStore::RequestOnlineProductList()
{
    if (iosStore->GetRequestState() == CIosStore::REQUEST_ALL_VERIFIED || !CanRefreshProductList())
        return;
    // A request made at 1000 ms sets the deadline to 1800, so one still in flight can be repeated
    // from 1801 on.
    refreshDeadline = CTime::GetMs() + REFRESH_INTERVAL_MS;
    iosStore->RequestOnlineProductList();
}

bool CStore::CanRefreshProductList() const
{
    // With nothing loaded the deadline does not count, so a new request may go out at once.
    if (iosStore->GetRequestState() == CIosStore::REQUEST_NOT_LOADED)
        return true;
    return iosStore->GetRequestState() == CIosStore::REQUEST_IN_FLIGHT && CTime::GetMs() > refreshDeadline;
}

int CStore::GetProductListState() const { return iosStore->GetRequestState(); }

CProduct* CStore::GetProduct(const char* productId) const { return iosStore->GetProductById(productId); }

// A product that is unknown, unverified or not open to a purchase is refused without a word to the
// listeners. After that check they have heard of the start even if BuyProduct then returns false.
bool CStore::Purchase(const char* productId)
{
    CProduct* product = iosStore->GetProductById(productId);
    if (product == nullptr || !product->IsVerified() || !iosStore->CanStartPurchase(product))
        return false;
    // Comes before BuyProduct so that the listeners see the start ahead of any result.
    listeners->OnPurchaseStart(product);
    return iosStore->BuyProduct(product);
}

void CStore::Update() { iosStore->Update(); }

CStore::EStoreBackend CStore::GetStoreBackend() const { return STORE_BACKEND_APP_STORE; }

void CStore::ProductRequestResponseReceived() {}

// Only logged; the listeners have no part in product requests.
void CStore::ProductRequestResponseFailedWithError(int error)
{
    CLog::Warning("Store: product request failed with error %d", error);
}

void CStore::PurchaseFailedWithError(CProduct* product, int error)
{
    listeners->OnPurchaseFailedWithError(product, error);
}

void CStore::PurchaseCancelled(CProduct* product) { listeners->OnPurchaseCanceled(product); }

void CStore::PurchaseCompleted(CProduct* product, const char* receipt, unsigned int receiptLength,
                               const char* transactionId)
{
    // The receipt alone decides, so a known one is refused whatever product it comes with. The
    // listeners get a failure with error 0 and nothing is saved.
    if (IsPurchasedAlready(receipt))
    {
        CLog::Warning("Store: a receipt of %s was delivered before; refused", product->GetProductId());
        listeners->OnPurchaseFailedWithError(product, 0);
        return;
    }
    // Marked delivered only once the listeners have kept it: a run ended in between is offered
    // the unfinished payment again at its next start, rather than refusing a paid receipt nobody
    // kept. Its transaction is credited once however often it is offered.
    listeners->OnPurchaseCompleted(product, receipt, receiptLength, nullptr, transactionId, nullptr);
    SaveReceipt(product->GetProductId(), receipt);
}

// Unlike a completed purchase, a restored one is passed on even when its receipt is known. Here
// the receipt is saved before the listeners are called; AddPurchase drops a pair that is already
// listed.
void CStore::PurchaseRestored(CProduct* product, const char* receipt, unsigned int receiptLength,
                              const char* transactionId)
{
    SaveReceipt(product->GetProductId(), receipt);
    listeners->OnPurchaseRestored(product, receipt, receiptLength, nullptr, transactionId);
}

void CStore::RestoreFinished() { listeners->OnRestoreFinished(); }

void CStore::RestoreFailed() { listeners->OnRestoreFailed(); }

bool CStore::IsPurchasedAlready(const char* receipt) const { return purchases.ContainsReceipt(receipt); }

// The backup is read only when the main file gives no list. A malformed main file has been deleted
// by then, and the next SaveReceipt writes it anew.
void CStore::LoadPurchases()
{
    if (!CPurchasesLoader::LoadPurchases(purchases, GetPath(mFilename).Get()))
        CPurchasesLoader::LoadPurchases(purchases, GetPath(mBackupFilename).Get());
}

// Each call writes the whole list to both files, one after the other, so that the backup can stand
// in for the main file at the next start.
void CStore::SaveReceipt(const char* productId, const char* receipt)
{
    purchases.AddPurchase(productId, receipt);
    CPurchasesLoader::SavePurchases(purchases, GetPath(mFilename).Get());
    CPurchasesLoader::SavePurchases(purchases, GetPath(mBackupFilename).Get());
}

// Joins the two texts as they are, so the directory must already end in a separator: "data/" gives
// "data/purchases.dat".
CString CStore::GetPath(const char* filename) const
{
    return CString((std::string(directory.Get()) + filename).c_str());
}

// State 0 and an empty product id remain when the file is missing, empty or refused by Read.
CStore::CSavedStoreState::CSavedStoreState(const char* directory) : directory(directory), state(0), productId("")
{
    Load();
}

void CStore::CSavedStoreState::Load()
{
    const std::string path = std::string(directory.Get()) + mStateFilename;
    if (!CFileUtil::FileExists(path.c_str()))
        return;
    CFileData file(path.c_str());
    if (file.GetSize() == 0)
        return;
    if (!Read(file.GetData(), file.GetSize()))
        CLog::Error("Store: state file %s is short; ignored", path.c_str());
}

// The layout is the state, the length of the id, then the id without a closing NUL. For "gem" that
// is 4 + 4 + 3 = 11 bytes.
bool CStore::CSavedStoreState::Read(const unsigned char* data, unsigned int size)
{
    if (data == nullptr || size > 0x7fffffffu)
        return false;
    CDataBuffer buffer(data, static_cast<int>(size));
    int32_t savedState = 0;
    int32_t length = 0;
    if (!StoreFileFormat::ReadInt(buffer, savedState) || !StoreFileFormat::ReadInt(buffer, length))
        return false;
    // Compared with the bytes left after the two numbers. In an 11-byte file 3 are left, so a
    // length of 4 is refused. The members are assigned only after this test, so a refused file
    // leaves them as they were.
    if (length > buffer.GetSize() - buffer.GetPosition())
        return false;
    state = savedState;
    if (length <= 0)
        productId.Set("");
    else
        productId.Set(reinterpret_cast<const char*>(data) + buffer.GetPosition(), length);
    return true;
}

// Changes the values in memory only; they reach the file when Save is called.
void CStore::CSavedStoreState::Set(int newState, const char* newProductId)
{
    state = newState;
    productId.Set(newProductId != nullptr ? newProductId : "");
}

void CStore::CSavedStoreState::Save() const
{
    std::string bytes;
    const std::string id(productId.Get());
    StoreFileFormat::AppendInt(bytes, state);
    StoreFileFormat::AppendInt(bytes, static_cast<int32_t>(id.size()));
    bytes += id;
    const std::string path = std::string(directory.Get()) + mStateFilename;
    CAtomicFileWriter::Write(path.c_str(), bytes.data(), static_cast<unsigned int>(bytes.size()),
                             CAtomicFileWriter::ACCESS_PRIVATE);
}
