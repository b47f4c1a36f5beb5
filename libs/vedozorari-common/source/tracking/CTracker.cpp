/*
 * Sends stored tracking records as JSON-RPC calls, one bundle at a time, and reports the outcome
 * to the log that keeps them. AddRequest only stores a request body; PublishTracking takes one
 * bundle from the log and queues a call for each record it can read. OnResponse counts the answers
 * down and, at the last one, completes or postpones the bundle. bundleInFlight ties the two
 * together: while it is not negative, nothing else is published.
 */
#include "vedozorari-common/tracking/CTracker.h"

#include "core/base/CLog.h"
#include "core/platform/CTime.h"
#include "jsonrpc/rpc/CRequest.h"
#include "jsonrpc/rpc/CResponse.h"
#include "jsonrpc/rpc/ISender.h"
#include "vedozorari-common/rpc/SRpcData.h"

#include <string>

namespace Vedozorari
{
CTracker::CTracker(JsonRpc::ISender& sender, SRpcData& rpcData, ITrackingLog& log)
    : sender(sender)
    , rpcData(rpcData)
    , log(log)
    , backOff{FIRST_WAIT_SECONDS, -1, LONGEST_WAIT_SECONDS}
    , bundleInFlight(-1)
    , answersExpected(0)
    , allGood(true)
    , lastPublication(-1)
    , wait(-1)
{
}

CTracker::~CTracker() { sender.RemoveListener(this); }

int CTracker::AddRequest(const JsonRpc::CRequest& request, ITrackingLog::EPriority priority)
{
    const std::string& body = request.GetBody();
    return log.AppendRecord(body.data(), static_cast<int>(body.size()), priority);
}

bool CTracker::IsOKToPublish() const
{
    if (bundleInFlight >= 0)
        return false;
    if (lastPublication < 0)
        return true;
    // Until the first failed round wait is -1, so the next bundle may go in the same second: 0
    // seconds passed is already more than -1.
    return CTime::GetSecsSince1970() - lastPublication > wait;
}

void CTracker::PublishTracking()
{
    if (!IsOKToPublish())
        return;
    int bundle = -1;
    ITrackingLog::EPriority priority = ITrackingLog::PRIORITY_LOW;
    if (log.ExpidateBundle(&bundle, &priority) != ITrackingLog::RESULT_DONE)
        return;
    bundleInFlight = bundle;

    // Tracking goes without the session: the bundle may have been stored under another one.
    const std::string path = rpcData.path.substr(0, rpcData.path.find('?'));
    const int count = log.GetRecordCount(bundle);
    int sent = 0;
    const void* record = nullptr;
    for (int i = 0; i < count; ++i)
    {
        int length = 0;
        record = log.NextRecord(bundle, record, &length);
        if (record == nullptr)
            break;
        const std::string text(static_cast<const char*>(record), static_cast<size_t>(length));
        sender.AddRequest(JsonRpc::CRequest(rpcData.host.c_str(), path.c_str(), rpcData.port, text.c_str()), this);
        ++sent;
    }
    if (sent == 0)
    {
        if (count > 0)
        {
            // Records that cannot be read now never will be.
            CLog::Error("CTracker: the records of bundle %d cannot be read; dropped", bundle);
            log.CompleteBundle(bundle);
        }
        else
        {
            log.PostponeBundle(bundle);
        }
        bundleInFlight = -1;
        return;
    }
    // Set before SendAll, so that OnResponse finds the right count however early the answers come.
    answersExpected = sent;
    allGood = true;
    lastPublication = CTime::GetSecsSince1970();
    sender.SendAll(true);
}

void CTracker::OnResponse(const JsonRpc::CResponse& response, int requestId)
{
    (void)requestId;
    if (bundleInFlight < 0)
        return;
    --answersExpected;
    // An answered call counts as delivered even when its element holds an error.
    if (response.GetStatus() != JsonRpc::CResponse::STATUS_ANSWERED)
        allGood = false;
    if (answersExpected > 0)
        return;
    const int bundle = bundleInFlight;
    bundleInFlight = -1;
    if (allGood)
    {
        log.CompleteBundle(bundle);
        backOff.current = -1;
        return;
    }
    // One failed call sends the whole bundle back, so records answered in the same round may go
    // out again.
    log.PostponeBundle(bundle);
    // Each failed round doubles the wait up to the longest: with a first wait of 10 and a longest
    // of 60, failures in a row give 10, 20, 40, 60, 60 seconds.
    if (backOff.current < 0)
        backOff.current = backOff.first;
    else
        backOff.current = backOff.current * 2 < backOff.longest ? backOff.current * 2 : backOff.longest;
    wait = backOff.current;
}
} // namespace Vedozorari
