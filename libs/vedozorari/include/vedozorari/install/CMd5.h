#pragma once
// The MD5 digest (RFC 1321) of a byte string, as 32 lower-case hexadecimal digits. Used only
// to turn device identifiers into install ids, never for security.

#include <string>

namespace Vedozorari
{
class CMd5
{
public:
    // Empty when the digest could not be made.
    static std::string HexDigest(const void* data, size_t length);
};
} // namespace Vedozorari
