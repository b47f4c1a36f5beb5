#pragma once
// How the local store, which stands in for the platform store, answers purchases: a JSON file
// in the documents folder, e.g. {"purchaseAnswer": "fail", "failureCode": 5}. Absent members
// keep their defaults; a missing file gives every default and a malformed one is logged and
// read as missing.

#include "core/strings/CString.h"

class CLocalStoreSettings
{
public:
    enum EPurchaseAnswer
    {
        ANSWER_APPROVE = 0,
        // The buyer backed out: reported as a cancel.
        ANSWER_DECLINE = 1,
        ANSWER_FAIL = 2,
    };

    // Name of the file in the documents folder.
    static const char* const FILENAME;
    // Receipts are signed with this key unless "receiptKey" names another; whoever checks them
    // must use the same one.
    static const char* const DEFAULT_RECEIPT_KEY;
    static const int DEFAULT_FAILURE_CODE = 1;

    CLocalStoreSettings();

    // Reads path; the defaults stay where the file is missing, malformed or a member is mistyped.
    void Load(const char* path);

    EPurchaseAnswer GetPurchaseAnswer() const { return purchaseAnswer; }
    int GetFailureCode() const { return failureCode; }
    const char* GetReceiptKey() const { return receiptKey.Get(); }

private:
    EPurchaseAnswer purchaseAnswer;
    int failureCode;
    CString receiptKey;
};
