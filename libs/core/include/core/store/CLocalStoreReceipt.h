#pragma once
// Receipts of the local store: the Base64 text of a small JSON record naming the product, the
// transaction and a random nonce, signed with HMAC-SHA256 under a key shared with whoever
// validates them. The signature covers the three texts joined by NUL bytes.

#include "core/strings/CString.h"

class CLocalStoreReceipt
{
public:
    // A fresh receipt; length is the byte length of the record before encoding. False (and
    // nothing made) when the system's random source fails.
    static bool Make(const char* productId, const char* transactionId, const char* key, CString& receipt,
                     unsigned int& length);
    // True when the receipt is well formed and its signature matches under key; the product and
    // transaction ids are then set.
    static bool Check(const char* receipt, const char* key, CString& productId, CString& transactionId);
    // A new transaction id: "local-" and 32 random hexadecimal digits; empty when the random
    // source fails.
    static CString MakeTransactionId();
};
