/*
 * Checks the unpacking of compressed data files, which hold the unpacked size in decimal digits, a
 * colon, then a zlib stream. The helpers build such input from a repeatable byte pattern, with a
 * declared size that may disagree with the real one. The tests take the header alone, then whole
 * buffers in memory, then files on disk, where a failure must also name the file. A buffer
 * returned by the unpacking call belongs to the caller, who frees it with delete[].
 */
#include "core/io/CCompressedDataUtil.h"
#include "core/io/CCompressedFileData.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <string>

namespace
{
// The fixed seed gives the same bytes on each call, so Payload(1000) equals the first 1000 bytes
// of Payload(1024). Tests can rebuild the expected content from a size alone.
std::string Payload(size_t size)
{
    std::string bytes(size, '\0');
    unsigned int state = 12345;
    for (char& c : bytes)
    {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>((state >> 16) & 0x3F); // compressible, not trivial
    }
    return bytes;
}

std::string Deflate(const std::string& bytes)
{
    // size goes in as the room available and comes back from compress2() as the bytes written.
    // Without the resize below, the stream would be followed by leftover zero bytes.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

std::string Container(const char* declared, size_t payloadSize)
{
    return std::string(declared) + ":" + Deflate(Payload(payloadSize));
}

const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }
} // namespace

TEST(CCompressedDataUtil, ParseHeaderReadsDigitsUpToAColonInTheFirstSixteenBytes)
{
    struct SCase
    {
        const char* text;
        bool ok;
        int size;
        int offset;
    };
    // The offset counts the colon, so "1024:x" gives 4 + 1 = 5. Fifteen digits put the colon in
    // the sixteenth byte, the last place it may stand. A value too large for an int is held at
    // INT_MAX rather than refused, and no digits at all mean 0.
    const SCase cases[] = {
        {"1024:x", true, 1024, 5},
        {":", true, 0, 1},
        {"000000000001024:", true, 1024, 16},
        {"999999999999999:", true, INT_MAX, 16},
        {"1234567890123456:", false, 0, 0},
        {"12a4:", false, 0, 0},
        {"+12:", false, 0, 0},
        {" 12:", false, 0, 0},
        {"1024", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const SCase& c : cases)
    {
        CCompressedDataUtil::SCompressedFileHeader header = {-1, -1};
        const std::string text = c.text;
        EXPECT_EQ(CCompressedDataUtil::ParseHeader(Bytes(text), static_cast<unsigned int>(text.size()), header), c.ok)
            << c.text;
        if (c.ok)
        {
            EXPECT_EQ(header.uncompressedSize, c.size) << c.text;
            EXPECT_EQ(header.offset, c.offset) << c.text;
        }
    }
}

TEST(CCompressedDataUtil, InflatesUpToTheDeclaredSizeAndRejectsLiesAndDamage)
{
    const std::string good = Container("1024", 1024);
    struct SCase
    {
        const char* what;
        std::string bytes;
        bool ok;
        unsigned int size;
        int errors;
    };
    // A zlib stream ends in a four-byte checksum, so dropping two bytes leaves the data whole but
    // unconfirmed, which still fails. Holding less than declared is accepted, holding more is not.
    // The limit is 268435456, or 2^28.
    const SCase cases[] = {
        {"exact", good, true, 1024, 0},
        {"declares more than it holds", Container("1024", 1000), true, 1000, 0},
        {"holds more than it declares", Container("1024", 2000), false, 0, 1},
        {"cut short", good.substr(0, good.size() / 2), false, 0, 1},
        {"stream cut before its check value", good.substr(0, good.size() - 2), false, 0, 1},
        {"not a zlib stream", std::string("16:") + "not zlib at all!", false, 0, 1},
        {"absurd declaration", Container("999999999999", 10), false, 0, 1},
        {"just above the limit", Container("268435457", 10), false, 0, 1},
        {"no colon", "1234567890123456789", false, 0, 1},
        {"letter before the colon", "12a4:" + Deflate("abcd"), false, 0, 1},
        {"empty input", "", false, 0, 1},
    };
    for (const SCase& c : cases)
    {
        LogCapture log;
        // Starting at 99 shows that a failed call really writes 0 to the size.
        unsigned int size = 99;
        unsigned char* bytes =
            CCompressedDataUtil::UncompressData(Bytes(c.bytes), static_cast<unsigned int>(c.bytes.size()), size);
        EXPECT_EQ(bytes != nullptr, c.ok) << c.what;
        EXPECT_EQ(size, c.size) << c.what;
        EXPECT_EQ(log.ErrorCount(), c.errors) << c.what;
        if (bytes != nullptr)
        {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size), Payload(size)) << c.what;
        }
        delete[] bytes;
    }
}

TEST(CCompressedDataUtil, AHugeDeclarationOverATinyStreamStillInflates)
{
    // The allocation follows what the stream can produce, not what the header claims.
    const std::string bytes = Container("200000000", 100);
    // 200000000 is under the 268435456 limit, so the header is accepted, and the size reported is
    // the 100 bytes really produced.
    unsigned int size = 0;
    unsigned char* data =
        CCompressedDataUtil::UncompressData(Bytes(bytes), static_cast<unsigned int>(bytes.size()), size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 100u);
    delete[] data;
}

// An empty file succeeds with a non-null pointer and size 0, so callers must tell failure by the
// pointer, not by the size.
TEST(CCompressedDataUtil, AColonAtTheStartDeclaresAnEmptyFile)
{
    const std::string bytes = ":" + Deflate("");
    unsigned int size = 99;
    unsigned char* data =
        CCompressedDataUtil::UncompressData(Bytes(bytes), static_cast<unsigned int>(bytes.size()), size);
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(size, 0u);
    delete[] data;
}

TEST(CCompressedFileData, ReadsAndInflatesAFile)
{
    TempFolder folder;
    const std::string path = folder.Write("level.z", Container("1024", 1024));
    CCompressedFileData data(path.c_str());
    ASSERT_TRUE(data.IsLoaded());
    EXPECT_EQ(data.GetSize(), 1024u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.GetData()), data.GetSize()), Payload(1024));
    data.Release();
    EXPECT_EQ(data.GetSize(), 0u);
}

TEST(CCompressedFileData, MissingOrDamagedFilesHoldNothingAndLogOneErrorNamingTheFile)
{
    TempFolder folder;
    // This file can be read but holds 2000 bytes against 1024 declared, so it fails while
    // inflating, whereas the missing one fails at opening. Both must end in a single error.
    const std::string damaged = folder.Write("damaged.z", Container("1024", 2000));
    const std::string missing = folder.Path() + "missing.z";
    for (const std::string& path : {damaged, missing})
    {
        LogCapture log;
        CCompressedFileData data(path.c_str());
        EXPECT_FALSE(data.IsLoaded()) << path;
        EXPECT_EQ(data.GetData(), nullptr) << path;
        EXPECT_EQ(log.ErrorCount(), 1) << path;
        EXPECT_TRUE(log.Contains(path.c_str())) << path;
    }
}
