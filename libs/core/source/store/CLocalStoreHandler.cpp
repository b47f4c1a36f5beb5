/*
 * Plays the part of an online store on the local machine, with products from the catalogue and
 * purchase answers chosen by a settings file. Requests and payments are only queued when made;
 * Update answers them later through the callback. Open payments are also written to disk and
 * survive a restart until the callback has taken the answer. An approved payment is saved with its
 * transaction id and receipt before it is reported, so a repeat after a crash carries the same
 * ones.
 */
#include "core/store/CLocalStoreHandler.h"

#include "core/base/CLog.h"
#include "core/io/CAtomicFileWriter.h"
#include "core/io/CDataBuffer.h"
#include "core/io/CFileData.h"
#include "core/io/CFileUtil.h"
#include "core/store/CLocalStoreReceipt.h"
#include "core/store/CLocalStoreSettings.h"
#include "core/store/IIosStorePlatformCallback.h"
#include "core/store/StoreFileFormat.h"

#include <cstring>
#include <string>

namespace
{
// The platform's error code of a payment the buyer cancelled.
const int ERROR_PAYMENT_CANCELLED = 2;
const int32_t PAYMENTS_VERSION = 1;
} // namespace

const char* const CLocalStoreHandler::PAYMENTS_FILENAME = "storepayments.dat";

CLocalStoreHandler::CLocalStoreHandler(IIosStorePlatformCallback* callback, const char* directory,
                                       const char* cataloguePath)
    : callback(callback), requestOpen(false), requestQueuedAt(0), updates(0)
{
    const std::string folder(directory != nullptr ? directory : "");
    settingsPath.Set((folder + CLocalStoreSettings::FILENAME).c_str());
    paymentsPath.Set((folder + PAYMENTS_FILENAME).c_str());
    // The result is not needed: a failed load leaves the catalogue empty, and requests then end
    // with the closing call and no products.
    catalogue.Load(cataloguePath);
    LoadPaymentsFile();
}

void CLocalStoreHandler::RequestOnlineProductData(const CVector<const char*>& productIds)
{
    // A new request replaces one not yet answered and starts its wait again.
    requestedIds.Clear();
    for (int i = 0; i < productIds.GetSize(); ++i)
        requestedIds.PushBack(CString(productIds[i]));
    requestOpen = true;
    requestQueuedAt = updates;
}

void CLocalStoreHandler::BuyProduct(const char* productId)
{
    SPayment payment;
    payment.productId.Set(productId != nullptr ? productId : "");
    payment.queuedAt = updates;
    payments.PushBack(payment);
    SavePayments();
}

void CLocalStoreHandler::Update()
{
    ++updates;
    // Payments are answered one per Update, oldest first, like transactions arriving one by one,
    // and before product details, as open transactions reach a new observer at once.
    if (payments.GetSize() > 0 && payments[0].queuedAt + 1 < updates)
    {
        // A copy, because the callback may call BuyProduct, and growing the list could move its
        // elements under a reference. New payments go to the end, so index 0 is still this one
        // when it is removed.
        SPayment payment = payments[0];
        AnswerPayment(payment);
        // Finished only once the callback has taken it.
        payments.RemoveElement(0);
        SavePayments();
    }
    if (requestOpen && requestQueuedAt + 1 < updates)
        AnswerRequest();
}

void CLocalStoreHandler::AnswerRequest()
{
    // Closed before the callbacks run, so a request made from inside the last one stays open for a
    // later Update.
    requestOpen = false;
    // In catalogue order, as a store answers; ids it does not sell get no call.
    for (int i = 0; i < catalogue.GetCount(); ++i)
    {
        const CLocalStoreCatalogue::SEntry& entry = catalogue.GetEntry(i);
        bool requested = false;
        // Looping over the catalogue outside and the ids inside gives one call per product even if
        // an id was requested twice.
        for (int k = 0; k < requestedIds.GetSize() && !requested; ++k)
            requested = std::strcmp(requestedIds[k].Get(), entry.productId.Get()) == 0;
        if (requested)
            callback->ProductRequestResponseReceived(entry.productId.Get(), entry.title.Get(), entry.description.Get(),
                                                     entry.priceText.Get(), entry.price, entry.currencyCode.Get());
    }
    callback->ProductRequestResponseReceived();
}

void CLocalStoreHandler::AnswerPayment(SPayment& payment)
{
    const char* productId = payment.productId.Get();
    // Already approved in an earlier run that ended before the payment was removed. The stored
    // receipt is sent again without asking the settings, so a changed answer cannot turn an
    // approved purchase into a refused one.
    if (payment.transactionId.Get() != nullptr && payment.transactionId.Get()[0] != '\0')
    {
        callback->PurchaseCompleted(productId, payment.receipt.Get(), payment.receiptLength,
                                    payment.transactionId.Get());
        return;
    }
    // Read afresh for each payment, so an edited settings file applies to the next answer without
    // a restart.
    CLocalStoreSettings settings;
    settings.Load(settingsPath.Get());
    switch (settings.GetPurchaseAnswer())
    {
    case CLocalStoreSettings::ANSWER_DECLINE:
        callback->PurchaseCancelled(productId);
        return;
    case CLocalStoreSettings::ANSWER_FAIL:
        // A configured failure with code 2 is reported as a cancellation; other codes reach the
        // callback as errors.
        if (settings.GetFailureCode() == ERROR_PAYMENT_CANCELLED)
            callback->PurchaseCancelled(productId);
        else
            callback->PurchaseFailedWithError(productId, settings.GetFailureCode());
        return;
    case CLocalStoreSettings::ANSWER_APPROVE:
        break;
    }
    const CString transactionId = CLocalStoreReceipt::MakeTransactionId();
    CString receipt;
    unsigned int length = 0;
    // Without an id the payment could not be recognised as approved after a restart, so an empty
    // one counts as a failure, like a receipt that cannot be made.
    if (transactionId.Get()[0] == '\0' ||
        !CLocalStoreReceipt::Make(productId, transactionId.Get(), settings.GetReceiptKey(), receipt, length))
    {
        CLog::Error("Store: no receipt could be made for %s; the purchase fails", productId);
        callback->PurchaseFailedWithError(productId, 0);
        return;
    }
    payment.transactionId = transactionId;
    payment.receipt = receipt;
    payment.receiptLength = length;
    // The parameter is the copy made in Update, so the result has to be written back to the queue
    // before saving. If the program stops after the save, the next run finds the id and repeats
    // this same purchase.
    payments[0] = payment;
    SavePayments();
    callback->PurchaseCompleted(productId, receipt.Get(), length, transactionId.Get());
}

// Adds payments as it reads, so a false result can leave some in the list, and the caller clears
// them.
bool CLocalStoreHandler::LoadPayments(const unsigned char* data, unsigned int size)
{
    if (data == nullptr || size > 0x7fffffffu)
        return false;
    CDataBuffer buffer(data, static_cast<int>(size));
    int32_t version = 0;
    int32_t count = 0;
    if (!StoreFileFormat::ReadInt(buffer, version) || version != PAYMENTS_VERSION ||
        !StoreFileFormat::ReadInt(buffer, count) || count < 0)
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        const char* productId = StoreFileFormat::ReadText(buffer, data);
        const char* transactionId = productId != nullptr ? StoreFileFormat::ReadText(buffer, data) : nullptr;
        const char* receipt = transactionId != nullptr ? StoreFileFormat::ReadText(buffer, data) : nullptr;
        int32_t length = 0;
        if (receipt == nullptr || !StoreFileFormat::ReadInt(buffer, length) || length < 0)
            return false;
        SPayment payment;
        payment.productId.Set(productId);
        payment.transactionId.Set(transactionId);
        payment.receipt.Set(receipt);
        payment.receiptLength = static_cast<unsigned int>(length);
        // The queue time is not in the file, since the update count starts again with each run.
        // Loaded payments wait as if just bought and the first is answered on the second Update.
        payment.queuedAt = updates;
        payments.PushBack(payment);
    }
    return true;
}

void CLocalStoreHandler::LoadPaymentsFile()
{
    if (!CFileUtil::FileExists(paymentsPath.Get()))
        return;
    CFileData file(paymentsPath.Get());
    if (file.GetSize() == 0)
        return;
    if (!LoadPayments(file.GetData(), file.GetSize()))
    {
        CLog::Error("Store: open payments file %s is malformed; deleted", paymentsPath.Get());
        payments.Clear();
        CFileUtil::RemoveFile(paymentsPath.Get());
    }
}

// Writes the field order LoadPayments expects: product id, transaction id, receipt, length. This
// differs from the kept purchases file, where the transaction id comes last.
void CLocalStoreHandler::SavePayments() const
{
    std::string bytes;
    StoreFileFormat::AppendInt(bytes, PAYMENTS_VERSION);
    StoreFileFormat::AppendInt(bytes, payments.GetSize());
    for (int i = 0; i < payments.GetSize(); ++i)
    {
        const SPayment& payment = payments[i];
        StoreFileFormat::AppendText(bytes, payment.productId.Get());
        // A payment not yet approved has no id or receipt and is stored with empty texts;
        // AnswerPayment treats a null and an empty id alike, so it is still open after loading.
        StoreFileFormat::AppendText(bytes, payment.transactionId.IsNull() ? "" : payment.transactionId.Get());
        StoreFileFormat::AppendText(bytes, payment.receipt.IsNull() ? "" : payment.receipt.Get());
        StoreFileFormat::AppendInt(bytes, static_cast<int32_t>(payment.receiptLength));
    }
    if (!CAtomicFileWriter::Write(paymentsPath.Get(), bytes.data(), static_cast<unsigned int>(bytes.size()),
                                  CAtomicFileWriter::ACCESS_PRIVATE))
        CLog::Error("Store: open payments could not be saved to %s", paymentsPath.Get());
}
