/*
 * Hashes a buffer with OpenSSL's EVP interface and returns the MD5 digest as 32 lowercase hex
 * digits, or an empty string if hashing fails.
 */
#include "vedozorari/install/CMd5.h"

#include <openssl/evp.h>

#include <cstdio>

namespace Vedozorari
{
std::string CMd5::HexDigest(const void* data, size_t length)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data, length, digest, &size, EVP_md5(), nullptr) != 1)
    {
        return std::string();
    }
    std::string text;
    // Two digits and the terminator.
    char hex[3];
    for (unsigned int i = 0; i < size; ++i)
    {
        std::snprintf(hex, sizeof(hex), "%02x", digest[i]);
        text += hex;
    }
    return text;
}
} // namespace Vedozorari
