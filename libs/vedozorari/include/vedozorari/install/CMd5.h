#pragma once
// The MD5 digest (RFC 1321) of a byte string, as 32 lower-case hexadecimal digits: install ids,
// the currency checksums, and a downloaded file matched against the checksum its listing gave.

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
