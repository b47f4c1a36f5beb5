/*
 * Makes and checks the receipts of the local store. A receipt is a JSON object with product,
 * transaction, nonce and signature, encoded as Base64. Make and Check both compute the signature
 * through Sign, an HMAC-SHA256 under the caller's key, so a receipt passes only with the key it
 * was made with. Both write their output arguments only on success.
 */
#include "core/store/CLocalStoreReceipt.h"

#include "core/strings/CBase64.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstring>
#include <string>

namespace
{
// Writes the high four bits of a byte before the low four, so 0xA7 becomes "a7" and the text is
// twice as long as the input.
std::string ToHex(const unsigned char* bytes, unsigned int count)
{
    static const char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < count; ++i)
    {
        text += DIGITS[bytes[i] >> 4];
        text += DIGITS[bytes[i] & 15];
    }
    return text;
}

// Gives 32 hex characters from 16 random bytes. When the generator fails, out keeps its old value
// and the caller has to stop.
bool RandomHex(std::string& out)
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
        return false;
    out = ToHex(bytes, sizeof(bytes));
    return true;
}

// An empty result means that HMAC failed, and both callers test for it. Otherwise the 32-byte
// digest comes back as 64 hex characters.
std::string Sign(const char* productId, const char* transactionId, const char* nonce, const char* key)
{
    std::string message(productId);
    // The NUL marks where a field ends, which no C string can contain itself. Without it "ab" with
    // "c" and "a" with "bc" would give the same message and so the same signature.
    message += '\0';
    message += transactionId;
    message += '\0';
    message += nonce;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (HMAC(EVP_sha256(), key, static_cast<int>(std::strlen(key)),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &digestLength) == nullptr)
        return std::string();
    return ToHex(digest, digestLength);
}

const char* StringMember(const Json::CJsonNode& object, const char* name)
{
    const Json::CJsonNode* node = object.GetObjectValue(name);
    if (node == nullptr || node->GetType() != Json::CJsonNode::JSON_STRING)
        return nullptr;
    return node->GetString();
}
} // namespace

// The fresh nonce makes two receipts for the same product and transaction differ.
bool CLocalStoreReceipt::Make(const char* productId, const char* transactionId, const char* key, CString& receipt,
                              unsigned int& length)
{
    std::string nonce;
    if (productId == nullptr || transactionId == nullptr || key == nullptr || !RandomHex(nonce))
        return false;
    const std::string signature = Sign(productId, transactionId, nonce.c_str(), key);
    if (signature.empty())
        return false;
    Json::CJsonNode record(Json::CJsonNode::JSON_OBJECT);
    record.AddObjectValue("product", productId);
    record.AddObjectValue("transaction", transactionId);
    record.AddObjectValue("nonce", nonce.c_str());
    record.AddObjectValue("signature", signature.c_str());
    const std::string bytes = Json::CJsonEncoder::Encode(record);
    receipt = CBase64::Encode(bytes.data(), static_cast<unsigned int>(bytes.size()));
    // This is the size of the JSON before encoding, not the length of the Base64 text in receipt.
    length = static_cast<unsigned int>(bytes.size());
    return true;
}

bool CLocalStoreReceipt::Check(const char* receipt, const char* key, CString& productId, CString& transactionId)
{
    std::string bytes;
    // A null receipt is refused by Decode.
    if (key == nullptr || !CBase64::Decode(receipt, bytes) || bytes.empty())
        return false;
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size())) ||
        !parser.IsValid() || parser.GetRoot() == nullptr || parser.GetRoot()->GetType() != Json::CJsonNode::JSON_OBJECT)
        return false;
    const Json::CJsonNode& record = *parser.GetRoot();
    const char* product = StringMember(record, "product");
    const char* transaction = StringMember(record, "transaction");
    const char* nonce = StringMember(record, "nonce");
    const char* signature = StringMember(record, "signature");
    if (product == nullptr || transaction == nullptr || nonce == nullptr || signature == nullptr)
        return false;
    const std::string expected = Sign(product, transaction, nonce, key);
    // The sizes must match first, because CRYPTO_memcmp reads expected.size() bytes from both
    // sides. Its running time does not depend on where the bytes differ.
    if (expected.empty() || expected.size() != std::strlen(signature) ||
        CRYPTO_memcmp(expected.data(), signature, expected.size()) != 0)
        return false;
    productId.Set(product);
    transactionId.Set(transaction);
    return true;
}

// Returns "local-" and 32 hex characters, 38 in total, or an empty text when no random bytes could
// be had.
CString CLocalStoreReceipt::MakeTransactionId()
{
    std::string random;
    if (!RandomHex(random))
        return CString("");
    return CString(("local-" + random).c_str());
}
