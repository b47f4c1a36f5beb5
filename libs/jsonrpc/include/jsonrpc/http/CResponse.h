#pragma once
// What came back for one request: the header, the body (partial after a failure) and whether
// the transfer itself completed. HTTP error codes are not transfer failures.

#include "jsonrpc/http/CResponseHeader.h"
#include "jsonrpc/tcp/CPacket.h"

#include <cstdint>
#include <string>

namespace Http
{
class CResponse
{
public:
    enum EStatus
    {
        // The transfer completed, whatever the status code says.
        STATUS_COMPLETED = 0,
        STATUS_FAILED = 1,
        // Never made by this transport; readers treat it like STATUS_FAILED.
        STATUS_CANCELLED = 2,
        STATUS_TIMED_OUT = 3,
    };

    CResponse(const CResponseHeader& header, Tcp::CPacket&& body, int64_t statistic64, int32_t statistic32,
              EStatus status)
        : header(header), body(std::move(body)), statistic64(statistic64), statistic32(statistic32), status(status)
    {
    }

    const CResponseHeader& GetHeader() const { return header; }
    const Tcp::CPacket& GetBody() const { return body; }
    // Two figures for transfer statistics; this transport leaves both 0.
    int64_t GetStatistic64() const { return statistic64; }
    int32_t GetStatistic32() const { return statistic32; }
    EStatus GetStatus() const { return status; }
    // Why a transfer that did not complete failed, in the transport's words (a TLS refusal names
    // the check the peer failed); empty for a completed one. Never holds the path.
    const std::string& GetFailure() const { return failure; }
    void SetFailure(const std::string& text) { failure = text; }

private:
    CResponseHeader header;
    Tcp::CPacket body;
    int64_t statistic64;
    int32_t statistic32;
    EStatus status;
    std::string failure;
};
} // namespace Http
