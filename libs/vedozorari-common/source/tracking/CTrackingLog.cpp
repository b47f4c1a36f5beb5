/*
 * Keeps records on disk in bundles until they are delivered, using two files: the data file holds
 * one fixed-size block per slot, and the index file holds a header and one entry per slot.
 * AppendRecord fills an open bundle, ExpidateBundle checks one and loads it into memory, and
 * CompleteBundle or PostponeBundle ends that round. The vectors table and contents run in
 * parallel, with the slot number as the index into both, as the place of the block and entry in
 * the files, and as the bundle number callers pass around. Record pointers point into contents and
 * end with the round.
 */
#include "vedozorari-common/tracking/CTrackingLog.h"

#include "core/base/CLog.h"
#include "core/io/CCrc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
// Stores the lowest byte first whatever the machine's own order, so the files have one layout:
// 0x01020304 becomes the bytes 04 03 02 01.
void PutInt(char* out, uint32_t value)
{
    out[0] = static_cast<char>(value & 0xFF);
    out[1] = static_cast<char>((value >> 8) & 0xFF);
    out[2] = static_cast<char>((value >> 16) & 0xFF);
    out[3] = static_cast<char>((value >> 24) & 0xFF);
}

uint32_t GetInt(const char* in)
{
    // Read as unsigned bytes, because a plain char may be signed and a byte such as 0xFF would
    // then spread ones over the higher bytes.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(in);
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

int32_t GetSigned(const char* in) { return static_cast<int32_t>(GetInt(in)); }

// The room a record of length bytes takes: its length field, its bytes, zeros to a multiple of 4.
int RecordRoom(int length) { return (length + 7) & ~3; }

bool WriteAt(int file, const char* data, size_t size, off_t offset)
{
    while (size > 0)
    {
        // pwrite may take only part of the data, so the loop goes on with the rest. A call
        // interrupted by a signal is repeated, and a result of 0 counts as a failure, which keeps
        // the loop from running for ever.
        const ssize_t written = ::pwrite(file, data, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

// The number of bytes read (short at the end of the file), or -1 on an error.
ssize_t ReadAt(int file, char* data, size_t size, off_t offset)
{
    size_t total = 0;
    while (total < size)
    {
        const ssize_t read = ::pread(file, data + total, size - total, offset + static_cast<off_t>(total));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        total += static_cast<size_t>(read);
    }
    return static_cast<ssize_t>(total);
}

off_t BlockOffset(int slot) { return static_cast<off_t>(slot) * CTrackingLog::BLOCK_SIZE; }

int OpenFile(const std::string& path, int flags)
{
    // The records are the user's: readable by the owner only.
    return ::open(path.c_str(), flags | O_CLOEXEC, 0600);
}
} // namespace

CTrackingLog::CTrackingLog(const char* path, EMode mode) : indexFile(-1), dataFile(-1), retryCount(DEFAULT_RETRY_COUNT)
{
    // Without a path both descriptors stay at -1, and the object exists but refuses its work.
    if (path == nullptr)
        return;
    indexPath = std::string(path) + ".idx";
    const std::string dataPath = std::string(path) + ".log";
    struct stat status;
    const bool indexExists = ::stat(indexPath.c_str(), &status) == 0;
    // Without an index the blocks in the data file cannot be interpreted, so both files start
    // again empty, even if an old data file is there.
    if (mode == MODE_CREATE || (mode == MODE_OPEN && !indexExists))
    {
        indexFile = OpenFile(indexPath, O_RDWR | O_CREAT | O_TRUNC);
        dataFile = OpenFile(dataPath, O_RDWR | O_CREAT | O_TRUNC);
    }
    else if (mode == MODE_OPEN)
    {
        indexFile = OpenFile(indexPath, O_RDWR);
        // A missing data file leaves the bundles it held short: they are dropped when sent.
        dataFile = OpenFile(dataPath, O_RDWR | O_CREAT);
        if (IsOpen())
            ReadIndex();
    }
    if (!IsOpen())
        CLog::Error("CTrackingLog: cannot open %s (%s)", indexPath.c_str(), std::strerror(errno));
    // AppendRecord builds each record here, and none takes more room than a block, so this one
    // allocation is enough.
    scratch.reserve(BLOCK_SIZE);
}

CTrackingLog::~CTrackingLog() { Close(); }

void CTrackingLog::Close()
{
    if (indexFile >= 0)
        ::close(indexFile);
    if (dataFile >= 0)
        ::close(dataFile);
    indexFile = -1;
    dataFile = -1;
}

// Loads the table from the index and accepts it whole or not at all. Entries gather in a local
// vector first, so a bad one leaves the table empty rather than half filled.
void CTrackingLog::ReadIndex()
{
    char header[HEADER_SIZE];
    const ssize_t headerRead = ReadAt(indexFile, header, sizeof(header), 0);
    // An index of zero bytes is a log to which nothing was ever added, not a damaged one.
    if (headerRead == 0)
        return;
    const int count = headerRead == HEADER_SIZE ? GetSigned(header + 12) : -1;
    // The count is limited before it sets the size of the entries buffer, so a damaged header
    // cannot ask for a huge allocation.
    bool valid = headerRead == HEADER_SIZE && GetSigned(header) == MAGIC && GetSigned(header + 8) == VERSION &&
                 count >= 0 && count <= 3 * MAX_SLOTS_PER_PRIORITY;
    std::vector<SBundleMeta> loaded;
    int perPriority[3] = {0, 0, 0};
    if (valid && count > 0)
    {
        std::vector<char> entries(static_cast<size_t>(count) * ENTRY_SIZE);
        valid = ReadAt(indexFile, entries.data(), entries.size(), HEADER_SIZE) == static_cast<ssize_t>(entries.size());
        // The checks run from left to right: the priority is known to be 0 to 2 before it indexes
        // perPriority. The first bad entry ends the loop.
        for (int i = 0; valid && i < count; ++i)
        {
            const char* entry = entries.data() + i * ENTRY_SIZE;
            const SBundleMeta meta = {GetInt(entry),         GetSigned(entry + 4),  GetSigned(entry + 8),
                                      GetSigned(entry + 12), GetSigned(entry + 16), GetSigned(entry + 20),
                                      GetSigned(entry + 24), GetSigned(entry + 28)};
            // A record takes 8 bytes at least, so a block holds at most 4096 of them.
            valid = meta.state >= STATE_FREE && meta.state <= STATE_IN_FLIGHT && meta.priority >= 0 &&
                    meta.priority <= 2 && meta.usedSize >= 0 && meta.usedSize <= BLOCK_SIZE && meta.usedSize % 4 == 0 &&
                    meta.recordCount >= 0 && meta.recordCount <= meta.usedSize / 8 && meta.id >= 0 &&
                    meta.postponeCount >= 0 && ++perPriority[meta.priority] <= MAX_SLOTS_PER_PRIORITY;
            loaded.push_back(meta);
        }
    }
    if (!valid)
    {
        CLog::Error("CTrackingLog: damaged index %s; starting an empty log", indexPath.c_str());
        return;
    }
    table = loaded;
    contents.resize(table.size());
    for (size_t slot = 0; slot < table.size(); ++slot)
    {
        SBundleMeta& meta = table[slot];
        // A bundle in flight when the program stopped is sent again.
        if (meta.state == STATE_IN_FLIGHT)
            meta.state = STATE_OPEN;
        // An open bundle without records would be offered for ever and hold back the rest.
        if (meta.state == STATE_OPEN && meta.recordCount == 0)
        {
            CLog::Warning("CTrackingLog: empty open bundle in slot %d of %s freed", static_cast<int>(slot),
                          indexPath.c_str());
            FreeSlot(static_cast<int>(slot));
            PersistSlot(static_cast<int>(slot));
        }
    }
}

// Gives one more than the highest id in use, so that among the bundles present a higher id means a
// newer one, which ExpidateBundle relies on. With ids 3 and 7 in use the next is 8; once 7 is
// freed it is 4.
int CTrackingLog::NextBundleId() const
{
    int highest = 0;
    for (const SBundleMeta& meta : table)
    {
        if (meta.state != STATE_FREE && meta.id > highest)
            highest = meta.id;
    }
    return highest + 1;
}

// Writes the slot's entry at its fixed place and then the header with the current slot count. The
// other entries stay untouched, so every change to a slot that must survive a restart needs its
// own call.
int CTrackingLog::PersistSlot(int slot)
{
    const SBundleMeta& meta = table[static_cast<size_t>(slot)];
    char entry[ENTRY_SIZE];
    PutInt(entry, meta.crc);
    PutInt(entry + 4, static_cast<uint32_t>(meta.state));
    PutInt(entry + 8, static_cast<uint32_t>(meta.id));
    PutInt(entry + 12, static_cast<uint32_t>(meta.index));
    PutInt(entry + 16, static_cast<uint32_t>(meta.usedSize));
    PutInt(entry + 20, static_cast<uint32_t>(meta.recordCount));
    PutInt(entry + 24, static_cast<uint32_t>(meta.priority));
    PutInt(entry + 28, static_cast<uint32_t>(meta.postponeCount));
    char header[HEADER_SIZE] = {};
    PutInt(header, MAGIC);
    PutInt(header + 8, VERSION);
    PutInt(header + 12, static_cast<uint32_t>(table.size()));
    // The entry goes first: if writing stops between the two, the old header does not yet count a
    // new slot whose entry might be incomplete.
    if (!WriteAt(indexFile, entry, sizeof(entry), HEADER_SIZE + static_cast<off_t>(slot) * ENTRY_SIZE) ||
        !WriteAt(indexFile, header, sizeof(header), 0))
        return RESULT_IO_ERROR;
    return RESULT_DONE;
}

// Clears the slot in memory only; callers follow with PersistSlot. The priority stays, because a
// slot belongs to one priority for good: AppendRecord reuses it for that priority alone and counts
// it towards that limit.
void CTrackingLog::FreeSlot(int slot)
{
    SBundleMeta& meta = table[static_cast<size_t>(slot)];
    const int32_t priority = meta.priority;
    meta = SBundleMeta{};
    meta.priority = priority;
    contents[static_cast<size_t>(slot)].reset();
}

// Looks for a place in three steps: an open bundle of the same priority with enough room, then a
// free slot of that priority, then a new slot at the end. A bundle in flight is passed over, since
// its records are already being sent. RESULT_FULL means that the priority has all its slots and
// none can take the record.
int CTrackingLog::AppendRecord(const void* data, int length, EPriority priority)
{
    if (!IsOpen())
        return RESULT_IO_ERROR;
    if (data == nullptr || length <= 0 || length > MAX_RECORD_LENGTH || priority < PRIORITY_LOW ||
        priority > PRIORITY_HIGH)
    {
        CLog::Error("CTrackingLog: refused a record of %d bytes at priority %d", length, static_cast<int>(priority));
        return RESULT_REFUSED;
    }
    const int room = RecordRoom(length);

    int slot = -1;
    for (size_t i = 0; i < table.size() && slot < 0; ++i)
    {
        if (table[i].state == STATE_OPEN && table[i].priority == priority && table[i].usedSize + room <= BLOCK_SIZE)
            slot = static_cast<int>(i);
    }
    // The changes are made on a copy, so that a failed write leaves the table as it was.
    SBundleMeta next = {};
    if (slot >= 0)
    {
        next = table[static_cast<size_t>(slot)];
    }
    else
    {
        for (size_t i = 0; i < table.size() && slot < 0; ++i)
        {
            if (table[i].state == STATE_FREE && table[i].priority == priority)
                slot = static_cast<int>(i);
        }
        if (slot >= 0)
        {
            next.index = 0;
        }
        else
        {
            int used = 0;
            for (const SBundleMeta& meta : table)
                used += meta.priority == priority ? 1 : 0;
            if (used >= MAX_SLOTS_PER_PRIORITY)
                return RESULT_FULL;
            slot = static_cast<int>(table.size());
            // The block exists in full from the start, so that it never has to grow.
            const char zero = 0;
            // Writing the last byte alone extends the file, and the bytes before it read as zeros.
            // For slot 2 that is the byte just before the start of block 3.
            if (!WriteAt(dataFile, &zero, 1, BlockOffset(slot + 1) - 1))
                return RESULT_IO_ERROR;
            next.index = slot;
        }
        next.state = STATE_OPEN;
        next.id = NextBundleId();
        next.priority = priority;
    }

    scratch.assign(static_cast<size_t>(room), 0);
    PutInt(scratch.data(), static_cast<uint32_t>(length));
    std::memcpy(scratch.data() + 4, data, static_cast<size_t>(length));
    // Only a record that reached the file changes the bundle's checksum and size.
    if (!WriteAt(dataFile, scratch.data(), scratch.size(), BlockOffset(slot) + next.usedSize))
        return RESULT_IO_ERROR;
    // The checksum carries on from the bundle's previous value and covers the length field and
    // padding too, so ExpidateBundle can check all used bytes in one pass.
    next.crc = CCrc::GetCrc(scratch.data(), room, next.crc);
    next.usedSize += room;
    next.recordCount += 1;

    const bool isNew = slot == static_cast<int>(table.size());
    SBundleMeta previous = {};
    if (isNew)
    {
        table.push_back(next);
        contents.emplace_back();
    }
    else
    {
        previous = table[static_cast<size_t>(slot)];
        table[static_cast<size_t>(slot)] = next;
    }
    // On failure the table goes back to its former state. The bytes already in the data file then
    // lie beyond usedSize, and the next record put there overwrites them.
    if (PersistSlot(slot) != RESULT_DONE)
    {
        if (isNew)
        {
            table.pop_back();
            contents.pop_back();
        }
        else
        {
            table[static_cast<size_t>(slot)] = previous;
        }
        return RESULT_IO_ERROR;
    }
    return RESULT_DONE;
}

// Picks the open bundle of the highest priority and, among equals, the newest. Of priority 1 with
// id 5, priority 2 with id 3 and priority 2 with id 9, the last is chosen. After RESULT_DAMAGED
// the caller may call again for the next bundle.
int CTrackingLog::ExpidateBundle(int* bundle, EPriority* priority)
{
    if (!IsOpen())
        return RESULT_IO_ERROR;
    int chosen = -1;
    for (size_t i = 0; i < table.size(); ++i)
    {
        const SBundleMeta& meta = table[i];
        if (meta.state != STATE_OPEN)
            continue;
        if (chosen < 0)
        {
            chosen = static_cast<int>(i);
            continue;
        }
        const SBundleMeta& best = table[static_cast<size_t>(chosen)];
        if (meta.priority > best.priority || (meta.priority == best.priority && meta.id > best.id))
            chosen = static_cast<int>(i);
    }
    if (chosen < 0)
        return RESULT_NOTHING_TO_SEND;

    SBundleMeta& meta = table[static_cast<size_t>(chosen)];
    std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(meta.usedSize) + 1]);
    const ssize_t read = ReadAt(dataFile, buffer.get(), static_cast<size_t>(meta.usedSize), BlockOffset(chosen));
    // A failed read proves nothing about the data, so the bundle stays open for a later try.
    if (read < 0)
        return RESULT_IO_ERROR;
    if (read != meta.usedSize || CCrc::GetCrc(buffer.get(), meta.usedSize) != meta.crc)
    {
        // Only this bundle is lost; the others are sent as usual.
        CLog::Error("CTrackingLog: bundle in slot %d of %s is damaged (%s); dropped", chosen, indexPath.c_str(),
                    read != meta.usedSize ? "short data" : "checksum mismatch");
        FreeSlot(chosen);
        PersistSlot(chosen);
        return RESULT_DAMAGED;
    }
    contents[static_cast<size_t>(chosen)] = std::move(buffer);
    // This state is not written to the index, where the bundle remains open; after a restart it is
    // therefore offered again.
    meta.state = STATE_IN_FLIGHT;
    if (bundle != nullptr)
        *bundle = chosen;
    if (priority != nullptr)
        *priority = static_cast<EPriority>(meta.priority);
    return RESULT_DONE;
}

int CTrackingLog::CompleteBundle(int bundle)
{
    if (!IsOpen())
        return RESULT_IO_ERROR;
    if (!IsSlot(bundle))
        return RESULT_NO_BUNDLE;
    // Static, so that a whole block of zeros does not take up stack space.
    static const char zeros[BLOCK_SIZE] = {};
    // The records were delivered: the slot is freed even when clearing its old bytes fails.
    const bool cleared = WriteAt(dataFile, zeros, sizeof(zeros), BlockOffset(bundle));
    FreeSlot(bundle);
    const int persisted = PersistSlot(bundle);
    return cleared ? persisted : RESULT_IO_ERROR;
}

// Ends a round that failed. The bundle opens again, may take further records, and its raised count
// is stored so that it survives a restart.
int CTrackingLog::PostponeBundle(int bundle)
{
    if (!IsOpen())
        return RESULT_IO_ERROR;
    if (!IsSlot(bundle))
        return RESULT_NO_BUNDLE;
    SBundleMeta& meta = table[static_cast<size_t>(bundle)];
    contents[static_cast<size_t>(bundle)].reset();
    meta.postponeCount += 1;
    // With a retryCount of 3 the first three postponements keep the bundle and the fourth drops it
    // with its records.
    if (meta.postponeCount > retryCount)
        FreeSlot(bundle);
    else
        meta.state = STATE_OPEN;
    return PersistSlot(bundle);
}

int CTrackingLog::GetRecordCount(int bundle)
{
    return IsSlot(bundle) ? table[static_cast<size_t>(bundle)].recordCount : 0;
}

// Finds the record whose length field starts at offset. The caller must have checked the slot
// number. The result is null when the bundle is not loaded or the offset is at the end.
const void* CTrackingLog::RecordAt(int bundle, int offset, int* length) const
{
    const char* data = contents[static_cast<size_t>(bundle)].get();
    const int used = table[static_cast<size_t>(bundle)].usedSize;
    if (data == nullptr || offset < 0 || offset > used - 4)
        return nullptr;
    // The stored length is checked against what is left after its field: with 12 bytes used and
    // offset 0, at most 8 are accepted.
    const int32_t recordLength = GetSigned(data + offset);
    if (recordLength <= 0 || recordLength > used - offset - 4)
        return nullptr;
    if (length != nullptr)
        *length = recordLength;
    return data + offset + 4;
}

// Records differ in length, so the search walks from the start of the block. After records of 5
// and 3 bytes, which take 12 and 8, the third starts at offset 20.
const void* CTrackingLog::GetRecord(int bundle, int index, int* length)
{
    if (!IsSlot(bundle) || index < 0 || index >= table[static_cast<size_t>(bundle)].recordCount)
        return nullptr;
    int offset = 0;
    for (int i = 0;; ++i)
    {
        int recordLength = 0;
        const void* record = RecordAt(bundle, offset, &recordLength);
        if (record == nullptr)
            return nullptr;
        if (i == index)
        {
            if (length != nullptr)
                *length = recordLength;
            return record;
        }
        offset += RecordRoom(recordLength);
    }
}

// Continues from the record returned before, which saves GetRecord's walk from the start. A record
// pointer lies 4 bytes past its length field: from data + 4 with a length of 5, the next field is
// at offset 12 and the result is data + 16.
const void* CTrackingLog::NextRecord(int bundle, const void* previous, int* length)
{
    if (previous == nullptr)
        return GetRecord(bundle, 0, length);
    if (!IsSlot(bundle) || contents[static_cast<size_t>(bundle)] == nullptr)
        return nullptr;
    const char* data = contents[static_cast<size_t>(bundle)].get();
    // Compared as numbers: a pointer from elsewhere must not be subtracted from this buffer.
    const uintptr_t start = reinterpret_cast<uintptr_t>(data) + 4;
    const uintptr_t at = reinterpret_cast<uintptr_t>(previous);
    if (at < start || at - start > static_cast<uintptr_t>(table[static_cast<size_t>(bundle)].usedSize) ||
        (at - start) % 4 != 0)
        return nullptr;
    const uintptr_t offset = at - start;
    int previousLength = 0;
    if (RecordAt(bundle, static_cast<int>(offset), &previousLength) == nullptr)
        return nullptr;
    return RecordAt(bundle, static_cast<int>(offset) + RecordRoom(previousLength), length);
}

// Returns an object even when the files could not be opened; its calls then report
// RESULT_IO_ERROR. The caller owns it.
ITrackingLog* CTrackingLogFactory::Open(const char* path, ITrackingLog::EMode mode)
{
    return new CTrackingLog(path, mode);
}
