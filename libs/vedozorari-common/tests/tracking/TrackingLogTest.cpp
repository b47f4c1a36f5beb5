/*
 * Tests the tracking log on disk: an index file with a header and one entry per slot, and a data
 * file with one 32768-byte block per slot. Append adds records to an open bundle of their
 * priority, Expedite takes the next bundle out, and completing or postponing it ends the flight.
 * Several tests close the log, change bytes in its files and open it again to see what is
 * accepted. The expected offsets and sizes are written out as numbers, so a change of the format
 * shows up here.
 */
#include "core/io/CCrc.h"
#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "vedozorari-common/tracking/CTrackingLog.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Truncates first, so a shorter text leaves no old bytes at the end.
void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads four bytes with the lowest first, whatever the byte order of the machine: 1D FF 00 00
// gives 0xFF1D. An offset past the end throws through at().
uint32_t IntAt(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + static_cast<size_t>(i)));
    return value;
}

// The inverse of IntAt. It overwrites four existing bytes and cannot lengthen the text.
void PutIntAt(std::string& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + static_cast<size_t>(i)) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct LogFixture : public ::testing::Test
{
    // The log adds .idx and .log to this path itself.
    LogFixture() : path(folder.Path() + "tracklog.dat") {}

    // Returns a pointer so that a test can decide when the log is closed, for instance before it
    // edits the files.
    std::unique_ptr<CTrackingLog> Open(ITrackingLog::EMode mode = ITrackingLog::MODE_OPEN)
    {
        return std::make_unique<CTrackingLog>(path.c_str(), mode);
    }

    // Takes the priority as an int, so that a test can also pass one outside the enum.
    int Append(CTrackingLog& log, const std::string& record, int priority)
    {
        return log.AppendRecord(record.data(), static_cast<int>(record.size()),
                                static_cast<ITrackingLog::EPriority>(priority));
    }

    // The records of the bundle handed out next; the bundle stays in flight.
    std::vector<std::string> Expedite(CTrackingLog& log, int& bundle, int& priority, int& result)
    {
        // Holds a defined value in case the call fails, since priority is copied from it either
        // way.
        ITrackingLog::EPriority handedPriority = ITrackingLog::PRIORITY_LOW;
        result = log.ExpidateBundle(&bundle, &handedPriority);
        priority = handedPriority;
        std::vector<std::string> records;
        if (result != 0)
            return records;
        // A null pointer asks NextRecord for the first record. After that, each returned pointer
        // leads to the one behind it.
        const void* record = nullptr;
        int length = 0;
        for (int i = 0; i < log.GetRecordCount(bundle); ++i)
        {
            record = log.NextRecord(bundle, record, &length);
            // The count can promise more records than can be read when a stored length is wrong.
            // The records found so far are returned.
            if (record == nullptr)
                break;
            records.emplace_back(static_cast<const char*>(record), static_cast<size_t>(length));
        }
        return records;
    }

    TempFolder folder;
    std::string path;
};
} // namespace

TEST_F(LogFixture, AFreshLogLaysOutItsFilesByteForByte)
{
    auto log = Open();
    EXPECT_EQ(ReadAll(path + ".idx"), "");
    EXPECT_EQ(ReadAll(path + ".log"), "");
    ASSERT_EQ(Append(*log, "0123456789", 1), 0);

    const std::string data = ReadAll(path + ".log");
    // The first record already makes the data file one whole block long.
    ASSERT_EQ(data.size(), 32768u);
    // Four length bytes and ten characters make 14, which two zero bytes round up to 16, a
    // multiple of 4.
    const std::string record = std::string("\x0a\0\0\0", 4) + "0123456789" + std::string(2, '\0');
    EXPECT_EQ(data.substr(0, 16), record);
    EXPECT_EQ(data.substr(16), std::string(32768 - 16, '\0'));

    const std::string index = ReadAll(path + ".idx");
    // A header of 28 bytes and one entry of 32.
    ASSERT_EQ(index.size(), 60u);
    EXPECT_EQ(IntAt(index, 0), 0xFF1Du);
    EXPECT_EQ(IntAt(index, 4), 0u);
    EXPECT_EQ(IntAt(index, 8), 2u);
    EXPECT_EQ(IntAt(index, 12), 1u);
    EXPECT_EQ(index.substr(16, 12), std::string(12, '\0'));
    // The checksum covers the 16 used bytes, padding included, and not the rest of the block.
    // Among the other fields are state 1, used size 16, record count 1 and priority 1.
    const uint32_t entry[8] = {CCrc::GetCrc(record.data(), 16), 1, 1, 0, 16, 1, 1, 0};
    for (int field = 0; field < 8; ++field)
        EXPECT_EQ(IntAt(index, 28 + 4 * static_cast<size_t>(field)), entry[field]) << "field " << field;
    EXPECT_EQ(std::filesystem::status(path + ".idx").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(LogFixture, BundlesGoOutByPriorityThenNewestAndRecordsComeBackInOrder)
{
    auto log = Open();
    const std::string big(4092, 'b'); // 4096 bytes with its length: eight fill a block
    ASSERT_EQ(Append(*log, "low", 0), 0);
    ASSERT_EQ(Append(*log, "high one", 2), 0);
    ASSERT_EQ(Append(*log, "high two", 2), 0);
    // 8 * 4096 = 32768 fills the first normal block to the last byte, so the record after it has
    // to open a second bundle.
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(Append(*log, big, 1), 0);
    ASSERT_EQ(Append(*log, "normal, second bundle", 1), 0);

    int bundle = -1, priority = -1, result = -1;
    EXPECT_EQ(Expedite(*log, bundle, priority, result), (std::vector<std::string>{"high one", "high two"}));
    EXPECT_EQ(priority, 2);
    int length = 0;
    // Records are counted from 0, so 1 is the second one, while 2 and -1 lie outside and give
    // null.
    EXPECT_EQ(std::string(static_cast<const char*>(log->GetRecord(bundle, 1, &length)), 8), "high two");
    EXPECT_EQ(log->GetRecord(bundle, 2, &length), nullptr);
    EXPECT_EQ(log->GetRecord(bundle, -1, &length), nullptr);
    ASSERT_EQ(log->CompleteBundle(bundle), 0);

    // Of the two open normal bundles, the newer one goes first.
    EXPECT_EQ(Expedite(*log, bundle, priority, result), std::vector<std::string>{"normal, second bundle"});
    ASSERT_EQ(log->CompleteBundle(bundle), 0);
    EXPECT_EQ(Expedite(*log, bundle, priority, result), std::vector<std::string>(8, big));
    ASSERT_EQ(log->CompleteBundle(bundle), 0);
    // The low record was stored first and still leaves last, because priority is looked at before
    // age.
    EXPECT_EQ(Expedite(*log, bundle, priority, result), std::vector<std::string>{"low"});
    ASSERT_EQ(log->CompleteBundle(bundle), 0);
    Expedite(*log, bundle, priority, result);
    EXPECT_EQ(result, ITrackingLog::RESULT_NOTHING_TO_SEND);
    // Numbers outside the table are answered with a result code, whether too large or negative.
    EXPECT_EQ(log->CompleteBundle(99), ITrackingLog::RESULT_NO_BUNDLE);
    EXPECT_EQ(log->PostponeBundle(-1), ITrackingLog::RESULT_NO_BUNDLE);
}

TEST_F(LogFixture, CompletedSlotsAreFreedAndReusedByTheirPriority)
{
    auto log = Open();
    ASSERT_EQ(Append(*log, "first", 0), 0);
    int bundle = -1, priority = -1, result = -1;
    Expedite(*log, bundle, priority, result);
    ASSERT_EQ(log->CompleteBundle(bundle), 0);
    // A reference into the table. It is read only before the next Append, which can add a slot.
    const CTrackingLog::SBundleMeta& freed = log->GetTable()[0];
    EXPECT_EQ(freed.state, CTrackingLog::STATE_FREE);
    EXPECT_EQ(freed.usedSize, 0);
    // A free slot keeps its priority, which decides who may use it again.
    EXPECT_EQ(freed.priority, 0);
    // The block is overwritten with zeros and stays in the file, so the blocks of other slots need
    // not move.
    EXPECT_EQ(ReadAll(path + ".log"), std::string(32768, '\0'));

    // Another priority takes a new slot; the same priority reopens the free one.
    ASSERT_EQ(Append(*log, "other", 1), 0);
    ASSERT_EQ(Append(*log, "again", 0), 0);
    ASSERT_EQ(log->GetTable().size(), 2u);
    EXPECT_EQ(log->GetTable()[0].state, CTrackingLog::STATE_OPEN);
    EXPECT_EQ(log->GetTable()[0].index, 0);
    // The third bundle opened gets id 2, although it sits in slot 0 again.
    EXPECT_EQ(log->GetTable()[0].id, 2);
    EXPECT_EQ(log->GetTable()[1].index, 1);
}

TEST_F(LogFixture, PostponedBundlesStayOpenUntilTheRetriesRunOut)
{
    for (int retries : {3, 5})
    {
        SCOPED_TRACE(retries);
        // Both passes use the same path. MODE_CREATE starts the second one with an empty table, so
        // slot 0 is its own bundle.
        auto log = Open(ITrackingLog::MODE_CREATE);
        log->SetRetryCount(retries);
        ASSERT_EQ(Append(*log, "call 1", 0), 0);
        int bundle = -1, priority = -1, result = -1;
        // With 3 retries, three postponements keep the bundle open, and it goes out with 1, 2 and
        // 3 records.
        for (int attempt = 1; attempt <= retries; ++attempt)
        {
            const std::vector<std::string> records = Expedite(*log, bundle, priority, result);
            ASSERT_EQ(result, 0);
            // A postponed bundle collects further records of its priority.
            EXPECT_EQ(records.size(), static_cast<size_t>(attempt));
            ASSERT_EQ(log->PostponeBundle(bundle), 0);
            ASSERT_EQ(Append(*log, "call " + std::to_string(attempt + 1), 0), 0);
        }
        Expedite(*log, bundle, priority, result);
        // One postponement more than the retries allow frees the slot. The record added after the
        // last attempt is in the same bundle and is dropped with it, so nothing is left to send.
        ASSERT_EQ(log->PostponeBundle(bundle), 0);
        EXPECT_EQ(log->GetTable()[0].state, CTrackingLog::STATE_FREE);
        Expedite(*log, bundle, priority, result);
        EXPECT_EQ(result, ITrackingLog::RESULT_NOTHING_TO_SEND);
    }
}

TEST_F(LogFixture, RecordsThatFitNoBlockAreRefusedAndAFullPriorityRefusesMore)
{
    auto log = Open();
    // Three refusals must give three errors: a record one byte too long, an empty one, and a
    // priority above 2.
    LogCapture capture(CLog::LEVEL_ERROR);
    const std::string longest(CTrackingLog::MAX_RECORD_LENGTH, 'x');
    EXPECT_EQ(Append(*log, longest + "y", 0), ITrackingLog::RESULT_REFUSED);
    EXPECT_EQ(Append(*log, "", 0), ITrackingLog::RESULT_REFUSED);
    EXPECT_EQ(Append(*log, "x", 3), ITrackingLog::RESULT_REFUSED);
    EXPECT_EQ(capture.ErrorCount(), 3);
    EXPECT_TRUE(log->GetTable().empty());

    // The longest record fills its block exactly: every one takes a slot of its own.
    for (int i = 0; i < CTrackingLog::MAX_SLOTS_PER_PRIORITY; ++i)
        ASSERT_EQ(Append(*log, longest, 0), 0) << i;
    EXPECT_EQ(ReadAll(path + ".log").size(), 128u * 32768u);
    // This is RESULT_FULL, not RESULT_REFUSED: the record itself would be fine. The limit counts
    // per priority, so the same record is accepted with priority 1 below.
    EXPECT_EQ(Append(*log, "x", 0), ITrackingLog::RESULT_FULL);
    EXPECT_EQ(Append(*log, "x", 1), 0);

    int bundle = -1, priority = -1, result = -1;
    // Goes first for its higher priority, although it was stored last.
    EXPECT_EQ(Expedite(*log, bundle, priority, result), std::vector<std::string>{"x"});
    log->CompleteBundle(bundle);
    EXPECT_EQ(Expedite(*log, bundle, priority, result), std::vector<std::string>{longest});
    // The next block starts with the next record, untouched.
    EXPECT_EQ(bundle, 127);
}

TEST_F(LogFixture, ABundleInFlightWhenTheProgramStoppedIsSentAgain)
{
    {
        auto log = Open();
        ASSERT_EQ(Append(*log, "sent once", 1), 0);
        int bundle = -1, priority = -1, result = -1;
        Expedite(*log, bundle, priority, result);
        ASSERT_EQ(result, 0);
        // The bundle in flight takes no more records, so this one opens a second bundle. The end
        // of the scope then closes the log without completing or postponing the first.
        ASSERT_EQ(Append(*log, "after", 1), 0);
    }
    auto log = Open();
    int bundle = -1, priority = -1, result = -1;
    // Both bundles are open again after the restart. They have the same priority, so the newer one
    // leads.
    EXPECT_EQ(Expedite(*log, bundle, priority, result), std::vector<std::string>{"after"});
    log->CompleteBundle(bundle);
    EXPECT_EQ(Expedite(*log, bundle, priority, result), std::vector<std::string>{"sent once"});
}

TEST_F(LogFixture, ADamagedIndexStartsAnEmptyLog)
{
    {
        auto log = Open();
        ASSERT_EQ(Append(*log, "kept?", 0), 0);
    }
    // Each case starts from this intact copy, so damage does not add up.
    const std::string good = ReadAll(path + ".idx");
    struct SCase
    {
        const char* name;
        size_t offset; // of the 32-bit field changed, or the length kept for "cut"
        uint32_t value;
        bool cut;
    };
    // The entry starts at 28. A used size of 32772 is 4 bytes more than a block. The stored
    // "kept?" uses 12 bytes, too few for 3 records of at least 8. The file has room for one entry,
    // not 2, and the last case cuts it inside the header.
    const SCase cases[] = {
        {"magic", 0, 0xFF1E, false},
        {"version", 8, 3, false},
        {"count beyond the file", 12, 2, false},
        {"negative count", 12, 0xFFFFFFFF, false},
        {"state", 28 + 4, 7, false},
        {"used size", 28 + 16, 32772, false},
        {"priority", 28 + 24, 3, false},
        {"record count", 28 + 20, 3, false},
        {"short header", 20, 0, true},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::string damaged = good;
        if (test.cut)
            damaged.resize(test.offset);
        else
            PutIntAt(damaged, test.offset, test.value);
        WriteAll(path + ".idx", damaged);
        // Set up before Open, because the damage is reported while the log is being opened.
        LogCapture capture(CLog::LEVEL_ERROR);
        auto log = Open();
        EXPECT_TRUE(capture.Contains("damaged index"));
        EXPECT_TRUE(log->GetTable().empty());
        int bundle = -1, priority = -1, result = -1;
        Expedite(*log, bundle, priority, result);
        EXPECT_EQ(result, ITrackingLog::RESULT_NOTHING_TO_SEND);
        // Writing starts again at slot 0.
        ASSERT_EQ(Append(*log, "new", 2), 0);
        // A count of 1 shows that the old entry is gone and the new bundle did not go behind it.
        EXPECT_EQ(IntAt(ReadAll(path + ".idx"), 12), 1u);
        EXPECT_EQ(Expedite(*log, bundle, priority, result), std::vector<std::string>{"new"});
    }
}

TEST_F(LogFixture, AChecksumMismatchDropsThatBundleOnly)
{
    {
        auto log = Open();
        ASSERT_EQ(Append(*log, "intact", 0), 0);
        ASSERT_EQ(Append(*log, "damaged", 1), 0);
    }
    std::string data = ReadAll(path + ".log");
    // The second block starts at 32768. After its four length bytes, offset 5 is the second
    // character of "damaged", and one bit of it is flipped.
    data[32768 + 5] ^= 1;
    WriteAll(path + ".log", data);

    auto log = Open();
    LogCapture capture(CLog::LEVEL_ERROR);
    int bundle = -1, priority = -1, result = -1;
    // The damaged bundle has the higher priority, so it is tried first. The call reports it and
    // does not move on by itself: the caller has to ask again to get the intact one.
    Expedite(*log, bundle, priority, result);
    EXPECT_EQ(result, ITrackingLog::RESULT_DAMAGED);
    EXPECT_TRUE(capture.Contains("checksum"));
    EXPECT_EQ(Expedite(*log, bundle, priority, result), std::vector<std::string>{"intact"});
    // The drop was stored.
    auto reopened = Open();
    EXPECT_EQ(reopened->GetTable()[1].state, CTrackingLog::STATE_FREE);
}

TEST_F(LogFixture, RecordLengthsMustFitTheUsedSize)
{
    {
        auto log = Open();
        ASSERT_EQ(Append(*log, "first", 0), 0);
        ASSERT_EQ(Append(*log, "second", 0), 0);
    }
    // The second length claims more than the bundle holds; the checksum is made to match.
    std::string data = ReadAll(path + ".log");
    // "first" takes 4 + 5 bytes, padded to 12, so the length of the second record is at offset 12.
    PutIntAt(data, 12, 5000);
    WriteAll(path + ".log", data);
    std::string index = ReadAll(path + ".idx");
    // Both records take 12 bytes, so the checksum runs over 24. Without the new value the bundle
    // would be dropped before its lengths are looked at.
    PutIntAt(index, 28, CCrc::GetCrc(data.data(), 24));
    WriteAll(path + ".idx", index);

    auto log = Open();
    int bundle = -1, priority = -1, result = -1;
    EXPECT_EQ(Expedite(*log, bundle, priority, result), std::vector<std::string>{"first"});
    int length = 0;
    EXPECT_EQ(log->GetRecord(bundle, 1, &length), nullptr);
    int dummy = 0;
    // The address does not lie in the bundle's records, so there is no next one to find.
    EXPECT_EQ(log->NextRecord(bundle, &dummy, &length), nullptr);
}

TEST_F(LogFixture, AFailedAppendLeavesTheBundleAsItWas)
{
    auto log = Open();
    ASSERT_EQ(Append(*log, "stored", 0), 0);
    // A copy, because the test compares it with the table after further appends.
    const CTrackingLog::SBundleMeta before = log->GetTable()[0];
    // The data file shrinks under the log, and the process may not grow files: the next record
    // cannot be written.
    ASSERT_EQ(truncate((path + ".log").c_str(), 20), 0);
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit original = limit;
    // "stored" uses 12 bytes. "lost record" needs 4 + 11, padded to 16, and would end at 28, past
    // this limit.
    limit.rlim_cur = 24;
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // the log can report.
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const int failed = Append(*log, "lost record", 0);
    // A priority without a bundle needs a new block, which cannot be added either. No slot may
    // remain from the attempt.
    const int noBlock = Append(*log, "lost too", 1);
    // The limit holds for the whole process, so it is lifted before the results are checked and
    // the log writes again.
    setrlimit(RLIMIT_FSIZE, &original);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(failed, ITrackingLog::RESULT_IO_ERROR);
    EXPECT_EQ(noBlock, ITrackingLog::RESULT_IO_ERROR);
    ASSERT_EQ(log->GetTable().size(), 1u);
    EXPECT_EQ(log->GetTable()[0].crc, before.crc);
    EXPECT_EQ(log->GetTable()[0].usedSize, before.usedSize);
    EXPECT_EQ(log->GetTable()[0].recordCount, 1);

    ASSERT_EQ(Append(*log, "next", 0), 0);
    int bundle = -1, priority = -1, result = -1;
    // The new record follows directly on the stored one, with no trace of the failed one between
    // them.
    EXPECT_EQ(Expedite(*log, bundle, priority, result), (std::vector<std::string>{"stored", "next"}));
}

TEST_F(LogFixture, FilesThatDoNotOpenAnswerMinusOne)
{
    // The folder does not exist, so neither file can be created. The constructor has no result to
    // return, and the failure shows in each later call.
    CTrackingLog log((folder.Path() + "absent/tracklog.dat").c_str(), ITrackingLog::MODE_OPEN);
    EXPECT_EQ(log.AppendRecord("x", 1, ITrackingLog::PRIORITY_LOW), ITrackingLog::RESULT_IO_ERROR);
    int bundle = 0;
    ITrackingLog::EPriority priority = ITrackingLog::PRIORITY_LOW;
    EXPECT_EQ(log.ExpidateBundle(&bundle, &priority), ITrackingLog::RESULT_IO_ERROR);
    EXPECT_EQ(log.CompleteBundle(0), ITrackingLog::RESULT_IO_ERROR);
    EXPECT_EQ(log.PostponeBundle(0), ITrackingLog::RESULT_IO_ERROR);
}
