/*
 * Keeps its own copy of the bytes given; null data or a zero length adds nothing.
 */
#include "jsonrpc/tcp/CPacket.h"

namespace Tcp
{
CPacket::CPacket(const char* data, unsigned int length)
{
    if (data != nullptr && length > 0)
        bytes.assign(data, data + length);
}

void CPacket::AppendData(const char* data, unsigned int length)
{
    if (data != nullptr && length > 0)
        bytes.insert(bytes.end(), data, data + length);
}
} // namespace Tcp
