// Any index and data file under the tracking log, then the tracker's walk: take a bundle out,
// read every record, complete or postpone it, append, again. No crash, hang or leak, and every
// record handed out lies inside its bundle.
#include "core/base/CLog.h"
#include "coretest/FuzzFolder.h"
#include "vedozorari-common/tracking/CTrackingLog.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Every record of the bundle, both ways; lengths must be positive and inside the block.
void Walk(CTrackingLog& log, int bundle)
{
    const int count = log.GetRecordCount(bundle);
    const void* record = nullptr;
    for (int i = 0; i < count; ++i)
    {
        int length = 0;
        record = log.NextRecord(bundle, record, &length);
        if (record == nullptr)
            break;
        if (length <= 0 || length > CTrackingLog::MAX_RECORD_LENGTH)
            std::abort();
        int again = 0;
        const void* same = log.GetRecord(bundle, i, &again);
        if (same != record || again != length)
            std::abort();
        volatile char first = *static_cast<const char*>(record);
        volatile char last = static_cast<const char*>(record)[length - 1];
        (void)first;
        (void)last;
    }
    // Past the count the walk may go on or stop, but never outside the bundle.
    int length = 0;
    if (record != nullptr && log.NextRecord(bundle, record, &length) != nullptr &&
        (length <= 0 || length > CTrackingLog::MAX_RECORD_LENGTH))
        std::abort();
}
} // namespace

// Input: a 16-bit little-endian index size, the index bytes, then the data bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    // The log's files live in memory: every input writes them and the log appends to them.
    static const std::string base = FuzzFolder::Path() + "tracklog.dat";
    (void)quiet;
    if (size < 2 || size > (1u << 20))
        return 0;
    size_t indexSize = data[0] | (static_cast<size_t>(data[1]) << 8);
    if (indexSize > size - 2)
        indexSize = size - 2;
    FuzzFolder::Write("tracklog.dat.idx", data + 2, indexSize);
    FuzzFolder::Write("tracklog.dat.log", data + 2 + indexSize, size - 2 - indexSize);

    CTrackingLog log(base.c_str(), ITrackingLog::MODE_OPEN);
    log.SetRetryCount(1);
    for (int round = 0; round < 6; ++round)
    {
        int bundle = -1;
        ITrackingLog::EPriority priority = ITrackingLog::PRIORITY_LOW;
        const int result = log.ExpidateBundle(&bundle, &priority);
        if (result == ITrackingLog::RESULT_DONE)
        {
            Walk(log, bundle);
            if (round % 2 == 0)
                log.PostponeBundle(bundle);
            else
                log.CompleteBundle(bundle);
        }
        const char record[] = "{\"method\":\"AppApi.track\"}";
        log.AppendRecord(record, static_cast<int>(std::strlen(record)),
                         static_cast<ITrackingLog::EPriority>(round % 3));
    }
    return 0;
}
