#pragma once
// Decodes one MP3 held in memory into 16-bit PCM through libmpg123, for the music stream. The
// bytes are borrowed; the decoder reads them only through its own reader, which never goes
// past their end, however they are made.

#include <cstdint>

struct mpg123_handle_struct;

class CMp3Decoder
{
public:
    // Music longer than this is refused rather than held in memory.
    static constexpr unsigned int MAX_FILE_SIZE = 16 * 1024 * 1024;

    CMp3Decoder();
    ~CMp3Decoder();
    CMp3Decoder(const CMp3Decoder&) = delete;
    CMp3Decoder& operator=(const CMp3Decoder&) = delete;

    // Checks the whole stream once (its frames decode and none is missing) and rewinds to the
    // start. False, with one error naming the file, for an empty, oversized, truncated or
    // non-MP3 file; the decoder then yields nothing.
    bool Open(const unsigned char* bytes, unsigned int size, const char* name);
    void Close();
    bool IsOpen() const { return handle != nullptr; }

    int GetSampleRate() const { return sampleRate; }
    int GetChannels() const { return channels; }
    // Samples per channel of the whole stream, as the check counted them: what Read yields from
    // a rewind to the end, every time.
    int64_t GetLength() const { return length; }

    // Decodes up to capacity bytes of interleaved samples; the bytes written (whole frames), 0
    // at the end of the stream (or after an error, which ends the stream).
    int Read(unsigned char* out, int capacity);
    bool Rewind();

    struct SReader
    {
        const unsigned char* bytes;
        int64_t size;
        int64_t position;
    };

private:
    bool Fail(const char* name, const char* reason);

    mpg123_handle_struct* handle;
    SReader reader;
    int sampleRate;
    int channels;
    int64_t length;
    // Why the stream ended before its end, or null.
    const char* broken;
};
