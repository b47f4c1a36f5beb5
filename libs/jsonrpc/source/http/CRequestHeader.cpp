/*
 * Holds where a request goes and its header fields, turning null strings into empty ones.
 */
#include "jsonrpc/http/CRequestHeader.h"

namespace Http
{
CRequestHeader::CRequestHeader(EPacketType packetType, const char* contentType, const char* host, const char* path,
                               unsigned short port, EHeaderVersion version)
    : packetType(packetType)
    , contentType(contentType != nullptr ? contentType : "")
    , host(host != nullptr ? host : "")
    , path(path != nullptr ? path : "")
    , port(port)
    , version(version)
{
    SetFieldValue("User-Agent", "brovask/1.0");
    SetFieldValue("Connection", "Close");
}

void CRequestHeader::SetFieldValue(const char* name, const char* value)
{
    if (name == nullptr)
        return;
    // A name already present keeps its first value, so the two fields set by the constructor
    // cannot be replaced here.
    fields.emplace(name, value != nullptr ? value : "");
}
} // namespace Http
