/*
 * Orders header names byte by byte, ignoring the case of ASCII letters only.
 */
#include "jsonrpc/http/CHeaderFields.h"

namespace Http
{
namespace
{
unsigned char Lower(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}
} // namespace

bool SFieldNameLess::operator()(const std::string& left, const std::string& right) const
{
    const size_t common = left.size() < right.size() ? left.size() : right.size();
    for (size_t i = 0; i < common; ++i)
    {
        const unsigned char a = Lower(left[i]);
        const unsigned char b = Lower(right[i]);
        if (a != b)
            return a < b;
    }
    // With a shared prefix the shorter name comes first, "Accept" before "accept-encoding"; equal
    // lengths give false both ways, which makes the names one key.
    return left.size() < right.size();
}
} // namespace Http
