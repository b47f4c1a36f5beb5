#pragma once
// A persistent queue of opaque records, grouped by priority into fixed-size bundles that are
// taken out whole for sending and then completed (deleted) or postponed (reopened, or dropped
// after too many attempts).

class ITrackingLog
{
public:
    // A higher priority is sent first.
    enum EPriority
    {
        PRIORITY_LOW = 0,
        PRIORITY_NORMAL = 1,
        PRIORITY_HIGH = 2,
    };

    enum EMode
    {
        // Open the existing files; create them when the index file is missing.
        MODE_OPEN = 0,
        // Always start with new, empty files.
        MODE_CREATE = 1,
    };

    // Results of the int operations.
    enum EResult
    {
        RESULT_DONE = 0,
        RESULT_NOTHING_TO_SEND = 1,
        // A file is not open, or a seek, read or write failed.
        RESULT_IO_ERROR = -1,
        // A record that fits no bundle (empty or over MAX_RECORD_LENGTH), or no such priority.
        RESULT_REFUSED = -2,
        // The priority has no room for another bundle.
        RESULT_FULL = -3,
        RESULT_NO_BUNDLE = -4,
        // The bundle to send was damaged (checksum or size) and was dropped.
        RESULT_DAMAGED = -5,
    };

    ITrackingLog() = default;
    virtual ~ITrackingLog() {}
    ITrackingLog(const ITrackingLog&) = delete;
    ITrackingLog& operator=(const ITrackingLog&) = delete;

    virtual void Close() = 0;
    virtual int AppendRecord(const void* data, int length, EPriority priority) = 0;
    // Hands out the open bundle to send next and marks it in flight.
    virtual int ExpidateBundle(int* bundle, EPriority* priority) = 0;
    virtual int CompleteBundle(int bundle) = 0;
    virtual int PostponeBundle(int bundle) = 0;
    virtual void SetCapacity(EPriority priority, int capacity) = 0;
    virtual void SetRetryCount(int count) = 0;
    virtual int GetRecordCount(int bundle) = 0;
    // The records of the bundle in flight, valid until it is completed or postponed; null
    // past the last record.
    virtual const void* GetRecord(int bundle, int index, int* length) = 0;
    // With a null previous, the first record.
    virtual const void* NextRecord(int bundle, const void* previous, int* length) = 0;
};
