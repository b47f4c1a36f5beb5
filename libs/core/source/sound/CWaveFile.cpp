#include "core/sound/CWaveFile.h"

#include "core/base/CLog.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
uint32_t Read32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

const uint32_t HEADER_SIZE = 12;
const uint32_t CHUNK_HEADER_SIZE = 8;
const uint32_t MIN_FORMAT_SIZE = 16;

const uint16_t FORMAT_PCM = 1;
// Names its coding by a subformat GUID after the plain 16 bytes of the format.
const uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
const uint32_t EXTENSIBLE_FORMAT_SIZE = 40;
const uint32_t SUBFORMAT_OFFSET = 24;
// Every subformat GUID ends alike; its first two bytes are the plain format tag.
const unsigned char SUBFORMAT_TAIL[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                          0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The tag of the coding the samples are in: an extensible format's subformat, or 0 when the
// chunk is too short to hold one or the GUID is not of the common family.
uint16_t Coding(const unsigned char* format, uint32_t formatSize)
{
    const uint16_t tag = Read16(format);
    if (tag != FORMAT_EXTENSIBLE)
        return tag;
    if (formatSize < EXTENSIBLE_FORMAT_SIZE ||
        std::memcmp(format + SUBFORMAT_OFFSET + 2, SUBFORMAT_TAIL, sizeof(SUBFORMAT_TAIL)) != 0)
        return 0;
    return Read16(format + SUBFORMAT_OFFSET);
}
} // namespace

CWaveFile::CWaveFile()
    : riffSize(0)
    , dataSize(0)
    , formatTag(-1)
    , channels(-1)
    , sampleRate(-1)
    , byteRate(-1)
    , bitsPerSample(-1)
    , data(nullptr)
{
}

bool CWaveFile::Fail(const char* name, const char* reason)
{
    data = nullptr;
    dataSize = 0;
    CLog::Error("Sound \"%s\": %s; it plays no samples", name != nullptr ? name : "", reason);
    return false;
}

bool CWaveFile::Parse(const unsigned char* bytes, unsigned int size, const char* name)
{
    *this = CWaveFile();
    if (bytes == nullptr || size < HEADER_SIZE || std::memcmp(bytes, "RIFF", 4) != 0)
        return Fail(name, "not a RIFF file");
    riffSize = static_cast<int>(Read32(bytes + 4));

    // Chunks are read only where both the file and the RIFF size say there are bytes. The size
    // is read unsigned, so a huge or "negative" size cannot move the walk backwards.
    const uint64_t riffEnd = static_cast<uint64_t>(Read32(bytes + 4)) + CHUNK_HEADER_SIZE;
    const uint32_t end = riffEnd < size ? static_cast<uint32_t>(riffEnd) : size;
    bool haveFormat = false;
    bool haveData = false;
    uint16_t coding = 0;
    uint32_t offset = HEADER_SIZE;
    while (offset < end && end - offset >= CHUNK_HEADER_SIZE)
    {
        const unsigned char* chunk = bytes + offset;
        const uint32_t chunkSize = Read32(chunk + 4);
        const uint32_t room = end - offset - CHUNK_HEADER_SIZE;
        const bool isData = std::memcmp(chunk, "data", 4) == 0;
        if (chunkSize > room)
        {
            if (isData)
                return Fail(name, "its data chunk is cut short");
            break;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (chunkSize < MIN_FORMAT_SIZE)
                return Fail(name, "its format chunk is shorter than 16 bytes");
            const unsigned char* format = chunk + CHUNK_HEADER_SIZE;
            formatTag = static_cast<short>(Read16(format));
            coding = Coding(format, chunkSize);
            channels = static_cast<short>(Read16(format + 2));
            sampleRate = static_cast<int>(Read32(format + 4));
            byteRate = static_cast<int>(Read32(format + 8));
            bitsPerSample = static_cast<short>(Read16(format + 14));
            haveFormat = true;
        }
        else if (isData)
        {
            data = chunk + CHUNK_HEADER_SIZE;
            dataSize = static_cast<int>(chunkSize > 0x7FFFFFFFu ? 0x7FFFFFFFu : chunkSize);
            haveData = true;
        }
        // Cannot pass end: the size was checked against the room left. An odd-sized chunk is
        // followed by a pad byte, which a writer may leave out at the very end.
        offset += CHUNK_HEADER_SIZE + chunkSize;
        if (chunkSize % 2 != 0 && chunkSize < room)
            ++offset;
    }

    if (!haveFormat)
        return Fail(name, "it has no format chunk");
    if (!haveData)
        return Fail(name, "it has no data chunk");
    if (coding != FORMAT_PCM)
    {
        // Compressed or float samples would play as loud noise if taken for PCM.
        char reason[80];
        std::snprintf(reason, sizeof(reason), "its samples are not PCM (format tag 0x%04X)",
                      static_cast<unsigned int>(static_cast<uint16_t>(formatTag)));
        return Fail(name, reason);
    }
    if (channels != 1 && channels != 2)
        return Fail(name, "only 1 or 2 channels are played");
    if (bitsPerSample != 8 && bitsPerSample != 16)
        return Fail(name, "only 8 or 16 bits per sample are played");
    if (sampleRate <= 0)
        return Fail(name, "its sample rate is not positive");
    // The output takes whole frames only.
    const int frameSize = channels * (bitsPerSample / 8);
    dataSize -= dataSize % frameSize;
    return true;
}
