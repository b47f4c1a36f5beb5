#pragma once
// Hears how each posted batch went. The program uses the silent default only.

#include <cstdint>

namespace JsonRpc
{
class IRpcStatisticsListener
{
public:
    struct SJsonRpcStatisticsData
    {
        enum EStatus
        {
            STATUS_COMPLETED = 0,
            STATUS_TIMED_OUT = 1,
            STATUS_FAILED = 2,
        };

        int64_t statistic64;
        int32_t statistic32;
        EStatus status;
    };

    virtual ~IRpcStatisticsListener() {}
    virtual void OnRequestComplete(SJsonRpcStatisticsData& data) = 0;
};

class NullRpcStatisticsListener : public IRpcStatisticsListener
{
public:
    void OnRequestComplete(SJsonRpcStatisticsData&) override {}
};

extern NullRpcStatisticsListener mNullRpcStatisticsListener;
} // namespace JsonRpc
