#pragma once
// The local payment queue that stands in for the platform store: product requests are answered
// from the catalogue and purchases by the settings file of the documents folder (approve,
// decline as a cancel, fail with a code). Every answer comes from Update, never from the call
// that asked, and at the earliest on the second Update after it, so that it lands in a later
// frame whatever the order of calls within one frame. Payments not yet answered are kept in
// the documents folder, so that, as with a platform store, a purchase cut short by the end of
// the process is answered right after the next start, before any product request.

#include "core/containers/CVector.h"
#include "core/store/CLocalStoreCatalogue.h"
#include "core/strings/CString.h"

class IIosStorePlatformCallback;

class CLocalStoreHandler
{
public:
    static const char* const PAYMENTS_FILENAME;

    // The documents folder ends in "/"; the catalogue and open payments are read here.
    CLocalStoreHandler(IIosStorePlatformCallback* callback, const char* directory,
                       const char* cataloguePath = CLocalStoreCatalogue::PATH);
    CLocalStoreHandler(const CLocalStoreHandler&) = delete;
    CLocalStoreHandler& operator=(const CLocalStoreHandler&) = delete;

    // Replaces a request still unanswered: only the latest one is answered.
    void RequestOnlineProductData(const CVector<const char*>& productIds);
    void BuyProduct(const char* productId);
    void Update();

    // Reads open payments from bytes: version 1, the count, then per payment the product id, the
    // transaction id and the receipt as texts (both empty until approved) and the receipt's
    // length. False for anything malformed (what was read before stays). Exposed for fuzzing.
    bool LoadPayments(const unsigned char* data, unsigned int size);

private:
    struct SPayment
    {
        CString productId;
        // Made once, on approval, and kept until the transaction is finished, so that a
        // transaction answered again after a crash carries the same receipt.
        CString transactionId;
        CString receipt;
        unsigned int receiptLength = 0;
        unsigned int queuedAt = 0;
    };

    void AnswerRequest();
    void AnswerPayment(SPayment& payment);
    void LoadPaymentsFile();
    void SavePayments() const;

    IIosStorePlatformCallback* callback;
    CString settingsPath;
    CString paymentsPath;
    CLocalStoreCatalogue catalogue;
    CVector<CString> requestedIds;
    bool requestOpen;
    unsigned int requestQueuedAt;
    CVector<SPayment> payments;
    unsigned int updates;
};
