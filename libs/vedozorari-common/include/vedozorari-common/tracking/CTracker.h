#pragma once
// Keeps fire-and-forget calls in the tracking log and publishes it one bundle at a time
// through the JSON-RPC sender. A bundle is deleted only when every call of it was answered;
// otherwise it is postponed and the next attempt waits 1 s, then twice as long after each
// further failure, up to an hour.

#include "jsonrpc/rpc/IResponseListener.h"
#include "vedozorari-common/tracking/ITracker.h"

#include <cstdint>

namespace JsonRpc
{
class ISender;
}

namespace Vedozorari
{
struct SRpcData;

class CTracker : public ITracker, public JsonRpc::IResponseListener
{
public:
    static constexpr int64_t FIRST_WAIT_SECONDS = 1;
    static constexpr int64_t LONGEST_WAIT_SECONDS = 3600;

    // All three are borrowed; the endpoint is read at each publication.
    CTracker(JsonRpc::ISender& sender, SRpcData& rpcData, ITrackingLog& log);
    // Answers still on their way are no longer heard.
    ~CTracker() override;
    CTracker(const CTracker&) = delete;
    CTracker& operator=(const CTracker&) = delete;

    // Only the body is stored: host, path and session go with the publication.
    int AddRequest(const JsonRpc::CRequest& request, ITrackingLog::EPriority priority) override;
    void PublishTracking() override;
    void OnResponse(const JsonRpc::CResponse& response, int requestId) override;

    // Seconds to wait after the last publication; -1 before any failure.
    int64_t GetWaitSeconds() const { return wait; }
    bool IsPublishing() const { return bundleInFlight >= 0; }

private:
    struct SBackOff
    {
        int64_t first;
        // -1 when no failure is pending.
        int64_t current;
        int64_t longest;
    };

    bool IsOKToPublish() const;

    JsonRpc::ISender& sender;
    SRpcData& rpcData;
    ITrackingLog& log;
    SBackOff backOff;
    int bundleInFlight;
    int answersExpected;
    bool allGood;
    // Seconds since 1970; -1 before the first publication.
    int64_t lastPublication;
    int64_t wait;
};
} // namespace Vedozorari
