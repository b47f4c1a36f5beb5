#pragma once
// Takes the backend calls that nobody waits for and sees that they reach the backend, even
// across restarts and offline periods.

#include "vedozorari-common/tracking/ITrackingLog.h"

namespace JsonRpc
{
class CRequest;
}

namespace Vedozorari
{
class ITracker
{
public:
    virtual ~ITracker() {}
    // Stores the call's body under the priority; the log's result (ITrackingLog::EResult).
    virtual int AddRequest(const JsonRpc::CRequest& request, ITrackingLog::EPriority priority) = 0;
    // Sends the next bundle when the back-off allows.
    virtual void PublishTracking() = 0;
};
} // namespace Vedozorari
