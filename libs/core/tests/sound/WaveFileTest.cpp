/*
 * Checks the WAV parser on files from the test data and on RIFF images built byte by byte. The
 * helpers stack up: little-endian numbers make a format body, a chunk puts an id and a size before
 * a body, and the outer wrapper adds the file header. Sizes and tags can be set wrong on the way,
 * which is how many of the refused inputs are made. In both tables of cases a refused input must
 * leave no data and log exactly one error.
 */
#include "core/io/CFileData.h"
#include "core/sound/CWaveFile.h"
#include "coretest/LogCapture.h"
#include "coretest/TestData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
// Lowest byte first, as RIFF stores numbers: 8000 is 0x1F40 and becomes 40 1F 00 00.
void Put32(std::string& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

void Put16(std::string& bytes, uint16_t value)
{
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

// The declared size is written as given and may differ from the body: 65 over 64 bytes makes a
// chunk that is cut short. No pad byte is added after an odd body, so the cases append it
// themselves. The id needs four characters, hence the space in "fmt ".
std::string Chunk(const char* id, const std::string& body, uint32_t declaredSize)
{
    std::string chunk(id, 4);
    Put32(chunk, declaredSize);
    return chunk + body;
}

std::string Chunk(const char* id, const std::string& body)
{
    return Chunk(id, body, static_cast<uint32_t>(body.size()));
}

// The 16 bytes of a plain format: tag, channels, rate, bytes per second, bytes per frame, bits per
// sample. Two channels of 16 bits at 8000 give 32000 bytes per second and 4 bytes per frame.
std::string FormatBody(uint16_t tag, uint16_t channels, uint16_t bits, uint32_t rate = 8000)
{
    std::string body;
    Put16(body, tag);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, rate * channels * bits / 8);
    Put16(body, static_cast<uint16_t>(channels * bits / 8));
    Put16(body, bits);
    return body;
}

std::string Format(uint16_t channels, uint16_t bits, uint32_t rate = 8000, int size = 16, uint16_t tag = 1)
{
    std::string body = FormatBody(tag, channels, bits, rate);
    // Cuts the body or fills it up with zeros. 14 drops the bits per sample, 18 and 20 leave room
    // after the plain fields, and 24 is still too short to hold a subformat GUID.
    body.resize(static_cast<size_t>(size), '\0');
    return Chunk("fmt ", body);
}

// An extensible format whose subformat GUID starts with the given coding tag; the family's GUID
// tail unless another one is given.
std::string Extensible(uint16_t coding,
                       const std::string& tail = std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14))
{
    // The tag 0xFFFE says that the real coding is in the first two bytes of the GUID. With a tail
    // of 14 bytes the GUID has 16, the extension counts 2 + 4 + 16 = 22 after its own size field,
    // and the whole body is 16 + 2 + 22 = 40 bytes.
    std::string body = FormatBody(0xFFFE, 1, 16);
    // Extension size, valid bits, speaker mask (front centre), then the GUID.
    Put16(body, 22);
    Put16(body, 16);
    Put32(body, 0x4);
    Put16(body, coding);
    return Chunk("fmt ", body + tail);
}

std::string Riff(const std::string& chunks, int riffSizeChange = 0)
{
    std::string bytes("RIFF");
    // The RIFF size counts the word WAVE and the chunks, but not the 8 bytes before them. A change
    // of -8 makes the last chunk reach 8 bytes beyond the declared end.
    Put32(bytes, static_cast<uint32_t>(static_cast<int>(chunks.size()) + 4 + riffSizeChange));
    return bytes + "WAVE" + chunks;
}

// The returned object points into the given bytes, so its samples may be read only while the
// caller's string lives.
CWaveFile Parse(const std::string& bytes, bool& ok)
{
    CWaveFile wave;
    ok = wave.Parse(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()),
                    "test.wav");
    return wave;
}
} // namespace

TEST(WaveFile, ReadsTheFormatsSoxWrites)
{
    struct SCase
    {
        const char* file;
        bool ok;
        int channels;
        int bits;
    };
    const SCase cases[] = {
        {"sound/mono16.wav", true, 1, 16},  {"sound/mono8.wav", true, 1, 8},    {"sound/stereo16.wav", true, 2, 16},
        {"sound/mono24.wav", false, 1, 24}, {"sound/quad16.wav", false, 4, 16}, {"sound/ulaw8.wav", false, 1, 8},
        {"sound/alaw8.wav", false, 1, 8},
    };
    for (const SCase& c : cases)
    {
        CFileData file(TestDataPath(c.file).c_str());
        ASSERT_TRUE(file.IsLoaded()) << c.file;
        LogCapture log;
        CWaveFile wave;
        EXPECT_EQ(wave.Parse(file.GetData(), file.GetSize(), c.file), c.ok) << c.file;
        // Checked for refused files too: channels and bits are still reported from the format
        // chunk, such as 4 and 16 for quad16.wav.
        EXPECT_EQ(wave.GetChannels(), c.channels) << c.file;
        EXPECT_EQ(wave.GetBitsPerSample(), c.bits) << c.file;
        EXPECT_EQ(log.ErrorCount(), c.ok ? 0 : 1) << c.file;
        if (!c.ok)
        {
            EXPECT_EQ(wave.GetData(), nullptr);
            EXPECT_EQ(wave.GetDataSize(), 0);
            continue;
        }
        // At this rate each accepted file holds 800 frames, so stereo16.wav has 800 * 2 * 16 / 8 =
        // 3200 bytes of samples.
        EXPECT_EQ(wave.GetSampleRate(), 8000) << c.file;
        // A tenth of a second at 8 kHz.
        EXPECT_EQ(wave.GetDataSize(), 800 * c.channels * c.bits / 8) << c.file;
        // The samples are not copied: they lie in the file's own buffer and run up to its last
        // byte.
        EXPECT_EQ(wave.GetData() + wave.GetDataSize(), file.GetData() + file.GetSize()) << c.file;
    }
}

TEST(WaveFile, RefusesBrokenFilesWithOneErrorAndNoData)
{
    // 64 bytes are whole frames in every accepted format below. One byte more is cut off again for
    // 16-bit mono, where a frame has 2 bytes, but kept for 8-bit mono, which gives 65.
    const std::string samples(64, '\x11');
    struct SCase
    {
        const char* what;
        std::string bytes;
        bool ok;
        int dataSize;
    };
    // An odd chunk is followed by a pad byte its size does not count, so "abc" takes 8 + 3 + 1 =
    // 12 bytes and the next header is found only if the pad is skipped. The sizes near 4 GB aim at
    // 32-bit sums: 0xFFFFFFF8 plus the 8 bytes of a chunk header wraps round to 0, which would
    // look like a chunk that fits.
    const SCase cases[] = {
        {"whole", Riff(Format(1, 16) + Chunk("data", samples)), true, 64},
        {"other chunks skipped", Riff(Chunk("LIST", "abcd") + Format(2, 8) + Chunk("data", samples)), true, 64},
        {"odd 16-bit data kept in whole frames", Riff(Format(1, 16) + Chunk("data", samples + "x")), true, 64},
        {"not RIFF", "RIFX" + Riff(Format(1, 16) + Chunk("data", samples)).substr(4), false, 0},
        {"header only", Riff(""), false, 0},
        {"shorter than a header", "RIFF\x04", false, 0},
        {"format under 16 bytes", Riff(Format(1, 16, 8000, 14) + Chunk("data", samples)), false, 0},
        {"three channels", Riff(Format(3, 16) + Chunk("data", samples)), false, 0},
        {"no channels", Riff(Format(0, 16) + Chunk("data", samples)), false, 0},
        {"32 bits", Riff(Format(1, 32) + Chunk("data", samples)), false, 0},
        {"rate 0", Riff(Format(1, 16, 0) + Chunk("data", samples)), false, 0},
        {"no format", Riff(Chunk("data", samples)), false, 0},
        {"no data", Riff(Format(1, 16)), false, 0},
        {"data cut short", Riff(Format(1, 16) + Chunk("data", samples, 65)), false, 0},
        {"data beyond the RIFF size", Riff(Format(1, 16) + Chunk("data", samples), -8), false, 0},
        {"data size near 4 GB", Riff(Format(1, 16) + Chunk("data", samples, 0xFFFFFFF0u)), false, 0},
        {"chunk size near 4 GB before the data", Riff(Format(1, 16) + Chunk("LIST", "", 0xFFFFFFF8u) + samples), false,
         0},
        {"chunk header cut", Riff(Format(1, 16) + "dat"), false, 0},
        {"odd chunk before the data skipped with its pad byte",
         Riff(Chunk("LIST", "abc") + '\0' + Format(1, 16) + Chunk("data", samples)), true, 64},
        {"odd chunks between format and data",
         Riff(Format(1, 16) + Chunk("junk", "x") + '\0' + Chunk("note", "abcde") + '\0' + Chunk("data", samples)), true,
         64},
        {"odd data last without its pad byte", Riff(Format(1, 8) + Chunk("data", samples + "x")), true, 65},
        {"extensible PCM", Riff(Extensible(1) + Chunk("data", samples)), true, 64},
        {"float", Riff(Format(1, 16, 8000, 16, 3) + Chunk("data", samples)), false, 0},
        {"A-law", Riff(Format(1, 8, 8000, 18, 6) + Chunk("data", samples)), false, 0},
        {"mu-law", Riff(Format(1, 8, 8000, 18, 7) + Chunk("data", samples)), false, 0},
        {"ADPCM", Riff(Format(1, 16, 8000, 20, 2) + Chunk("data", samples)), false, 0},
        {"format tag 0", Riff(Format(1, 16, 8000, 16, 0) + Chunk("data", samples)), false, 0},
        {"extensible float", Riff(Extensible(3) + Chunk("data", samples)), false, 0},
        {"extensible of another GUID family", Riff(Extensible(1, std::string(14, '\x5A')) + Chunk("data", samples)),
         false, 0},
        {"extensible without its subformat", Riff(Format(1, 16, 8000, 24, 0xFFFE) + Chunk("data", samples)), false, 0},
    };
    for (const SCase& c : cases)
    {
        LogCapture log;
        bool ok = false;
        const CWaveFile wave = Parse(c.bytes, ok);
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(wave.GetDataSize(), c.dataSize) << c.what;
        // Null and refused have to go together, so a caller may test either one.
        EXPECT_EQ(wave.GetData() == nullptr, !c.ok) << c.what;
        EXPECT_EQ(log.ErrorCount(), c.ok ? 0 : 1) << c.what;
        if (!c.ok)
        {
            // The name passed to the parser has to appear in the error, since the bytes alone do
            // not tell which file was refused.
            EXPECT_TRUE(log.Contains("test.wav")) << c.what;
        }
    }
}

TEST(WaveFile, EveryCutOfARealFileIsWholeOrRefused)
{
    CFileData file(TestDataPath("sound/stereo16.wav").c_str());
    ASSERT_TRUE(file.IsLoaded());
    const std::string whole(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    // Runs from the empty input to one byte short of the file. The samples end at the file's last
    // byte, so even the longest cut leaves the data chunk shorter than declared. That is refused,
    // not rounded down to whole frames as an odd but complete chunk is.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        LogCapture log;
        bool ok = true;
        // An exact copy, so a read past the cut is seen by the sanitizer.
        const CWaveFile wave = Parse(whole.substr(0, cut), ok);
        EXPECT_FALSE(ok) << cut;
        EXPECT_EQ(wave.GetDataSize(), 0) << cut;
    }
}
