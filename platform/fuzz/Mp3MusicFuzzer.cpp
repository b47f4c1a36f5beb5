// Any bytes given as music, whole and cut short, are either refused or decoded to the end
// without reading past them; what is decoded is whole 16-bit frames of the format announced.
#include "core/base/CLog.h"
#include "platform/CMp3Decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
void Decode(const uint8_t* data, size_t size)
{
    // An exact copy: a read past the end is a fault the sanitizer sees.
    std::vector<unsigned char> bytes(data, data + size);
    CMp3Decoder decoder;
    if (!decoder.Open(bytes.data(), static_cast<unsigned int>(bytes.size()), "fuzz"))
    {
        if (decoder.IsOpen())
            std::abort();
        return;
    }
    if (decoder.GetSampleRate() <= 0 || (decoder.GetChannels() != 1 && decoder.GetChannels() != 2))
        std::abort();
    const int frameBytes = 2 * decoder.GetChannels();
    std::vector<unsigned char> out(4096);
    for (int pass = 0; pass < 2; ++pass)
    {
        int64_t samples = 0;
        for (;;)
        {
            const int got = decoder.Read(out.data(), static_cast<int>(out.size()));
            if (got < 0 || got > static_cast<int>(out.size()) || got % frameBytes != 0)
                std::abort();
            if (got == 0)
                break;
            samples += got / frameBytes;
        }
        // The stream decodes to the length the check counted, every time.
        if (samples != decoder.GetLength())
            std::abort();
        if (!decoder.Rewind())
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    Decode(data, size);
    // The same bytes cut short at a point the input chooses.
    if (size > 2)
    {
        const size_t cut = (static_cast<size_t>(data[size - 1]) << 8 | data[size - 2]) % size;
        Decode(data, cut);
    }
    return 0;
}
