#include "platform/CMp3Decoder.h"

#include "core/base/CLog.h"

#include <mpg123.h>
#include <sys/types.h>

#include <cstdio>
#include <cstring>

namespace
{
mpg123_ssize_t ReadBytes(void* source, void* out, size_t count)
{
    CMp3Decoder::SReader* reader = static_cast<CMp3Decoder::SReader*>(source);
    const int64_t left = reader->size - reader->position;
    const size_t n = static_cast<int64_t>(count) < left ? count : static_cast<size_t>(left > 0 ? left : 0);
    if (n > 0)
        std::memcpy(out, reader->bytes + reader->position, n);
    reader->position += static_cast<int64_t>(n);
    return static_cast<mpg123_ssize_t>(n);
}

off_t SeekBytes(void* source, off_t offset, int whence)
{
    CMp3Decoder::SReader* reader = static_cast<CMp3Decoder::SReader*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = reader->position;
    else if (whence == SEEK_END)
        base = reader->size;
    else if (whence != SEEK_SET)
        return -1;
    const int64_t target = base + static_cast<int64_t>(offset);
    if (target < 0 || target > reader->size)
        return -1;
    reader->position = target;
    return static_cast<off_t>(target);
}

// An MP3 starts with an ID3 tag or with a frame's sync bits; anything else is not one, even
// where the decoder would find something that looks like a frame further on.
bool LooksLikeMp3(const unsigned char* bytes, unsigned int size)
{
    if (size >= 3 && std::memcmp(bytes, "ID3", 3) == 0)
        return true;
    return size >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

// One MPEG frame holds at most this many samples per channel; a stream whose header promises
// more than one frame beyond what was decoded has lost its end.
const int64_t MAX_FRAME_SAMPLES = 1152;
} // namespace

CMp3Decoder::CMp3Decoder()
    : handle(nullptr), reader{nullptr, 0, 0}, sampleRate(0), channels(0), length(0), broken(nullptr)
{
}

CMp3Decoder::~CMp3Decoder() { Close(); }

void CMp3Decoder::Close()
{
    if (handle != nullptr)
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
    handle = nullptr;
    reader = SReader{nullptr, 0, 0};
    sampleRate = 0;
    channels = 0;
    length = 0;
    broken = nullptr;
}

bool CMp3Decoder::Fail(const char* name, const char* reason)
{
    Close();
    CLog::Error("Music \"%s\": %s; it plays nothing", name != nullptr ? name : "", reason);
    return false;
}

bool CMp3Decoder::Open(const unsigned char* bytes, unsigned int size, const char* name)
{
    Close();
    if (bytes == nullptr || size == 0)
        return Fail(name, "the file is missing or empty");
    if (size > MAX_FILE_SIZE)
        return Fail(name, "the file is larger than music may be");
    if (!LooksLikeMp3(bytes, size))
        return Fail(name, "not an MP3 file");

    // Since libmpg123 1.27 initialisation is implied; older versions need it once.
    static const int initialised = mpg123_init();
    (void)initialised;
    int error = MPG123_OK;
    handle = mpg123_new(nullptr, &error);
    if (handle == nullptr)
        return Fail(name, "no decoder could be made");
    reader = SReader{bytes, static_cast<int64_t>(size), 0};
    // 16-bit output at the stream's own rate and channel count; no messages on stderr.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_replace_reader_handle(handle, ReadBytes, SeekBytes, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle, &reader) != MPG123_OK)
        return Fail(name, "the decoder could not open it");

    long rate = 0;
    int channelCount = 0;
    int encoding = 0;
    if (mpg123_getformat(handle, &rate, &channelCount, &encoding) != MPG123_OK || rate <= 0 ||
        (channelCount != 1 && channelCount != 2) || encoding != MPG123_ENC_SIGNED_16)
        return Fail(name, "no MPEG audio frame was found");
    // With an encoder's header (frame count) this is exact; otherwise an estimate from the size.
    const int64_t promised = static_cast<int64_t>(mpg123_length(handle));
    sampleRate = static_cast<int>(rate);
    channels = channelCount;

    // Counted through Read from a fresh start, as playback reads: what libmpg123 yields from a
    // stream depends on what it has seen of it before (an encoder's header that disagrees with
    // the frames, frames of another layer), so every pass starts afresh and the count holds.
    if (!Rewind())
        return Fail(name, "the decoder could not rewind it");
    int64_t decodedBytes = 0;
    unsigned char scratch[16384];
    for (int got = 0; (got = Read(scratch, static_cast<int>(sizeof(scratch)))) > 0;)
        decodedBytes += got;
    if (broken)
        return Fail(name, broken);
    const int64_t decoded = decodedBytes / (2 * channelCount);
    if (decoded == 0)
        return Fail(name, "it holds no audio");
    if (promised > 0 && decoded + MAX_FRAME_SAMPLES < promised)
        return Fail(name, "the file is cut short");

    length = decoded;
    if (!Rewind())
        return Fail(name, "the decoder could not rewind it");
    return true;
}

int CMp3Decoder::Read(unsigned char* out, int capacity)
{
    if (handle == nullptr || out == nullptr || capacity <= 0 || broken != nullptr)
        return 0;
    // Whole frames only: a cut sample would shift every later one. libmpg123 hands out whole
    // frames when asked for a multiple of them.
    const int frameBytes = 2 * channels;
    capacity -= capacity % frameBytes;
    int filled = 0;
    while (filled < capacity)
    {
        size_t done = 0;
        const int result = mpg123_read(handle, out + filled, static_cast<size_t>(capacity - filled), &done);
        filled += static_cast<int>(done);
        if (result == MPG123_NEW_FORMAT)
        {
            long newRate = 0;
            int newChannels = 0;
            int encoding = 0;
            if (mpg123_getformat(handle, &newRate, &newChannels, &encoding) != MPG123_OK || newRate != sampleRate ||
                newChannels != channels || encoding != MPG123_ENC_SIGNED_16)
            {
                broken = "its format changes within the stream";
                break;
            }
            continue;
        }
        if (result == MPG123_DONE)
            break;
        if (result != MPG123_OK)
        {
            broken = "a frame could not be decoded";
            break;
        }
        if (done == 0)
            break;
    }
    return filled - filled % frameBytes;
}

bool CMp3Decoder::Rewind()
{
    if (handle == nullptr)
        return false;
    // Opened afresh rather than sought: a seek keeps what the decoder learnt of the stream on the
    // way, and the next pass would then differ from the one that was counted.
    mpg123_close(handle);
    reader.position = 0;
    broken = nullptr;
    return mpg123_open_handle(handle, &reader) == MPG123_OK;
}
