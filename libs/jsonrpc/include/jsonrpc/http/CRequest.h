#pragma once
// One HTTP request as handed to the transport: its header, its body and how to send it.

#include "jsonrpc/http/CRequestHeader.h"
#include "jsonrpc/tcp/CPacket.h"

#include <cstddef>

namespace Http
{
class CRequest
{
public:
    // The body is copied. gzip compresses it on the way; https uses TLS with the peer's
    // certificate and host name verified. tag is kept for the caller and never read here.
    CRequest(EPacketType packetType, const char* contentType, const char* host, const char* path, int port,
             const char* body, unsigned int bodyLength, bool gzip, bool https, int timeoutSeconds, int tag);
    virtual ~CRequest() {}

    CRequestHeader& GetHeader() { return header; }
    const CRequestHeader& GetHeader() const { return header; }
    const Tcp::CPacket& GetBody() const { return body; }
    bool IsGzip() const { return gzip; }
    bool IsHttps() const { return https; }
    int GetTimeoutSeconds() const { return timeoutSeconds; }
    int GetTag() const { return tag; }
    // The most the answer may bring, decoded; a larger one fails its transfer as soon as it
    // passes the limit. 0 leaves the transport's own limit, which a larger value cannot raise.
    void SetMaxAnswerBytes(size_t bytes) { maxAnswerBytes = bytes; }
    size_t GetMaxAnswerBytes() const { return maxAnswerBytes; }

private:
    CRequestHeader header;
    Tcp::CPacket body;
    bool gzip;
    bool https;
    int timeoutSeconds;
    int tag;
    size_t maxAnswerBytes = 0;
};
} // namespace Http
