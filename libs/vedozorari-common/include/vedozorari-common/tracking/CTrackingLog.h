#pragma once
// The tracking log in two files: path + ".idx", a header and one 32-byte entry per bundle
// slot, and path + ".log", where slot i owns the 32,768 bytes from 32768 * i. Each record is
// its 4-byte length, its bytes and zeros up to a multiple of 4; every bundle carries the
// CRC-32 of its used bytes, checked before it is sent. Integers are 32-bit little-endian.
// An append writes the record and 60 bytes of index, nothing more: blocks never move.

#include "vedozorari-common/tracking/ITrackingLog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTrackingLog : public ITrackingLog
{
public:
    static constexpr int MAGIC = 0xFF1D;
    static constexpr int VERSION = 2;
    static constexpr int HEADER_SIZE = 28;
    static constexpr int ENTRY_SIZE = 32;
    static constexpr int BLOCK_SIZE = 32768;
    // Slots per priority, whatever their state.
    static constexpr int MAX_SLOTS_PER_PRIORITY = 128;
    // The longest record a block holds: its length field and bytes fill it exactly.
    static constexpr int MAX_RECORD_LENGTH = BLOCK_SIZE - 4;
    static constexpr int DEFAULT_RETRY_COUNT = 3;

    enum EState
    {
        STATE_FREE = 0,
        // Takes records and may be sent.
        STATE_OPEN = 1,
        // Taken out for sending; never written to the index, so a restart reopens it.
        STATE_IN_FLIGHT = 2,
    };

    struct SBundleMeta
    {
        uint32_t crc;
        int32_t state;
        // 1 + the highest id of the slots in use when this one was opened.
        int32_t id;
        // The slot's own index when first made; 0 once it was freed and reopened.
        int32_t index;
        int32_t usedSize;
        int32_t recordCount;
        // Kept when the slot is freed.
        int32_t priority;
        int32_t postponeCount;
    };

    // Files that do not open leave every operation that needs them answering -1. A damaged
    // index starts an empty log (logged); the files keep their bytes until overwritten.
    CTrackingLog(const char* path, EMode mode);
    ~CTrackingLog() override;

    void Close() override;
    int AppendRecord(const void* data, int length, EPriority priority) override;
    int ExpidateBundle(int* bundle, EPriority* priority) override;
    int CompleteBundle(int bundle) override;
    int PostponeBundle(int bundle) override;
    // The room per priority is fixed.
    void SetCapacity(EPriority, int) override {}
    void SetRetryCount(int count) override { retryCount = count; }
    int GetRecordCount(int bundle) override;
    const void* GetRecord(int bundle, int index, int* length) override;
    const void* NextRecord(int bundle, const void* previous, int* length) override;

    // For tests and tools: the slot table as it stands.
    const std::vector<SBundleMeta>& GetTable() const { return table; }

private:
    bool IsOpen() const { return indexFile >= 0 && dataFile >= 0; }
    bool IsSlot(int bundle) const { return bundle >= 0 && bundle < static_cast<int>(table.size()); }
    void ReadIndex();
    int NextBundleId() const;
    int PersistSlot(int slot);
    void FreeSlot(int slot);
    // The record at offset of the bundle's contents; null when the offset or the length does
    // not fit the used size, or the length is 0.
    const void* RecordAt(int bundle, int offset, int* length) const;

    std::string indexPath;
    int indexFile;
    int dataFile;
    int retryCount;
    std::vector<SBundleMeta> table;
    std::vector<std::unique_ptr<char[]>> contents;
    // One record being appended, reused so that appending allocates nothing.
    std::vector<char> scratch;
};

class CTrackingLogFactory
{
public:
    // Never null; the caller owns the log.
    static ITrackingLog* Open(const char* path, ITrackingLog::EMode mode);
};
