/*
 * Runs CMp3Decoder over a short tune, over copies of it with altered header bytes, and over input
 * it must refuse. The central rule is that GetLength equals the number of samples that Read then
 * delivers, both after Open and after each Rewind. Fixtures are read into vectors, so a test can
 * patch a copy and leave the original for the next case.
 */
#include "core/io/CFileData.h"
#include "coretest/LogCapture.h"
#include "coretest/TestData.h"
#include "platform/CMp3Decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<unsigned char> ReadFixture(const char* name)
{
    // The bytes are copied out because the file object ends with this function.
    CFileData file(TestDataPath(name).c_str());
    return std::vector<unsigned char>(file.GetData(), file.GetData() + file.GetSize());
}

// Reads until nothing more comes and returns samples per channel: two bytes a sample, so 9216
// bytes of mono are 4608 samples. It starts wherever the decoder stands, so a second call without
// Rewind gives 0.
int64_t DecodeAll(CMp3Decoder& decoder)
{
    // 1000 bytes is less than one mono frame of 576 samples (1152 bytes), so reads end in the
    // middle of frames and the decoder has to carry the rest over.
    std::vector<unsigned char> out(1000);
    int64_t bytes = 0;
    for (int got = 0; (got = decoder.Read(out.data(), static_cast<int>(out.size()))) > 0;)
        bytes += got;
    return bytes / (2 * decoder.GetChannels());
}
} // namespace

TEST(Mp3Decoder, DecodesTheWholeTuneAgainAfterARewind)
{
    const std::vector<unsigned char> tune = ReadFixture("sound/short.mp3");
    ASSERT_FALSE(tune.empty());
    // The encoder's header (after "Info") counts the frames that follow it: seven here.
    const size_t frameCount = std::string(tune.begin(), tune.end()).find("Info") + 8;
    ASSERT_LT(frameCount + 4, tune.size());
    // The count is four bytes with the highest first, so the byte at offset 3 holds any count
    // below 256. The cases below change that byte alone.
    ASSERT_EQ(tune[frameCount + 3], 7);
    const struct
    {
        const char* what;
        int frames;
    } cases[] = {
        {"as encoded", 7},
        {"header counts one frame", 1},
        {"header counts two frames", 2},
        {"header counts eight frames", 8},
        {"header counts none", 0},
    };
    // Whatever the header claims, too few, too many or none, the file must open, and its length
    // must match what is played.
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        std::vector<unsigned char> bytes = tune;
        bytes[frameCount + 3] = static_cast<unsigned char>(row.frames);
        CMp3Decoder decoder;
        ASSERT_TRUE(decoder.Open(bytes.data(), static_cast<unsigned int>(bytes.size()), "short.mp3"));
        EXPECT_EQ(decoder.GetSampleRate(), 8000);
        EXPECT_EQ(decoder.GetChannels(), 1);
        if (row.frames == 7)
        {
            // 0.3 s at 8 kHz, give or take the encoder's padding.
            EXPECT_NEAR(static_cast<double>(decoder.GetLength()), 2400.0, 600.0);
        }
        // No more than the eight frames of 576 samples in the file hold.
        EXPECT_GT(decoder.GetLength(), 0);
        // 8 * 576 = 4608 samples, the bound even for the row whose header claims eight frames.
        EXPECT_LE(decoder.GetLength(), 8 * 576);
        EXPECT_EQ(DecodeAll(decoder), decoder.GetLength());
        // At the end Read keeps returning 0; only Rewind makes the tune play again.
        EXPECT_EQ(DecodeAll(decoder), 0);
        ASSERT_TRUE(decoder.Rewind());
        EXPECT_EQ(DecodeAll(decoder), decoder.GetLength());
    }
}

TEST(Mp3Decoder, ReportsTheLengthPlaybackDecodesWhenTheStreamMixesLayers)
{
    // One frame's header names another layer (384 samples where the others hold 576); with the
    // encoder's header counting one frame or all seven, the decoder once counted another length
    // than it then played: longer for some, shorter for others.
    const std::vector<unsigned char> tune = ReadFixture("sound/short.mp3");
    ASSERT_FALSE(tune.empty());
    const size_t frameCount = std::string(tune.begin(), tune.end()).find("Info") + 8;
    // Every frame of this tune takes 288 bytes, so frame 3 starts at byte 864. The two header
    // checks below fail if the fixture no longer fits this.
    const size_t frameBytes = 288;
    // Counts the files accepted among the 14 combinations (two header counts by seven frames).
    // Without it a decoder that refused them all would pass.
    int opened = 0;
    for (int headerFrames : {1, 7})
    {
        // Frame 0 carries the encoder's header, so only the seven frames after it are altered.
        for (size_t frame = 1; frame < 8; ++frame)
        {
            SCOPED_TRACE(testing::Message() << "header counts " << headerFrames << ", frame " << frame);
            std::vector<unsigned char> bytes = tune;
            bytes[frameCount + 3] = static_cast<unsigned char>(headerFrames);
            ASSERT_EQ(bytes[frame * frameBytes], 0xFF);
            ASSERT_EQ(bytes[frame * frameBytes + 1], 0xE3);
            // Sets one bit: the layer bits go from 01 (Layer III) to 11 (Layer I), while the sync
            // and version bits stay as they were.
            bytes[frame * frameBytes + 1] = 0xE7;
            CMp3Decoder decoder;
            LogCapture log;
            if (!decoder.Open(bytes.data(), static_cast<unsigned int>(bytes.size()), "mixed.mp3"))
                continue;
            ++opened;
            EXPECT_EQ(DecodeAll(decoder), decoder.GetLength());
            // Two passes, because the length has to hold after every rewind and not just the
            // first.
            for (int pass = 0; pass < 2; ++pass)
            {
                ASSERT_TRUE(decoder.Rewind());
                EXPECT_EQ(DecodeAll(decoder), decoder.GetLength());
            }
        }
    }
    // Most of them play; a refused one plays nothing and has no length to keep.
    EXPECT_GE(opened, 8);
}

TEST(Mp3Decoder, RefusesBadMusicWithOneError)
{
    const std::vector<unsigned char> tune = ReadFixture("sound/long.mp3");
    ASSERT_FALSE(tune.empty());
    const std::vector<unsigned char> wave = ReadFixture("sound/short.wav");
    // One byte over the limit, with the start of a frame header in front so that the data does not
    // fail on its very first bytes.
    std::vector<unsigned char> oversized(CMp3Decoder::MAX_FILE_SIZE + 1, 0);
    oversized[0] = 0xFF;
    oversized[1] = 0xFB;
    const std::string text = "<Sounds/> not music at all";
    struct SCase
    {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // The half tune begins with good frames and must still be refused. The empty row passes a size
    // of 0, for which data() may be null.
    const SCase cases[] = {
        {"empty", {}},
        {"a WAV file", wave},
        {"text", std::vector<unsigned char>(text.begin(), text.end())},
        {"a frame header only", std::vector<unsigned char>(tune.begin(), tune.begin() + 4)},
        {"cut in half", std::vector<unsigned char>(tune.begin(), tune.begin() + tune.size() / 2)},
        {"sync bits then zeros", std::vector<unsigned char>{0xFF, 0xFB, 0, 0, 0, 0, 0, 0}},
        {"oversized", oversized},
    };
    for (const SCase& c : cases)
    {
        // A new log and decoder for each row, so the count of one error belongs to that row alone.
        LogCapture log;
        CMp3Decoder decoder;
        EXPECT_FALSE(decoder.Open(c.bytes.data(), static_cast<unsigned int>(c.bytes.size()), "bad.mp3")) << c.what;
        EXPECT_FALSE(decoder.IsOpen()) << c.what;
        EXPECT_EQ(log.ErrorCount(), 1) << c.what;
        EXPECT_TRUE(log.Contains("bad.mp3")) << c.what;
        // A refused decoder can still be read; it gives 0 bytes.
        unsigned char out[64];
        EXPECT_EQ(decoder.Read(out, sizeof(out)), 0) << c.what;
    }
}
