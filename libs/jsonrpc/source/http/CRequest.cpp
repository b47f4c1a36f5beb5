/*
 * Builds a request by passing address and content type to its header and keeping the body with its
 * length; the int port is narrowed to unsigned short.
 */
#include "jsonrpc/http/CRequest.h"

namespace Http
{
CRequest::CRequest(EPacketType packetType, const char* contentType, const char* host, const char* path, int port,
                   const char* body, unsigned int bodyLength, bool gzip, bool https, int timeoutSeconds, int tag)
    : header(packetType, contentType, host, path, static_cast<unsigned short>(port), HEADER_VERSION_REQUEST)
    , body(body, bodyLength)
    , gzip(gzip)
    , https(https)
    , timeoutSeconds(timeoutSeconds)
    , tag(tag)
{
}
} // namespace Http
