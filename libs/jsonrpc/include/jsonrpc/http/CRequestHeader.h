#pragma once
// Where a request goes and the header fields it carries besides the ones the transport adds.

#include "jsonrpc/http/CHeaderFields.h"
#include "jsonrpc/http/EPacketType.h"

#include <string>

namespace Http
{
class CRequestHeader
{
public:
    // Starts with "User-Agent: brovask/1.0" and "Connection: Close". The path has no leading
    // "/" and may end in a query.
    CRequestHeader(EPacketType packetType, const char* contentType, const char* host, const char* path,
                   unsigned short port, EHeaderVersion version);

    // Adds the field only when the name is not there yet; an existing value stays.
    void SetFieldValue(const char* name, const char* value);

    EPacketType GetPacketType() const { return packetType; }
    const std::string& GetContentType() const { return contentType; }
    const std::string& GetHost() const { return host; }
    const std::string& GetPath() const { return path; }
    unsigned short GetPort() const { return port; }
    const CHeaderFields& GetFields() const { return fields; }

private:
    EPacketType packetType;
    std::string contentType;
    std::string host;
    std::string path;
    unsigned short port;
    EHeaderVersion version;
    CHeaderFields fields;
};
} // namespace Http
