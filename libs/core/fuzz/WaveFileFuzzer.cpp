// Any bytes read as a WAV file give either a refusal with no data, or a PCM format an effect can
// play and data that lies wholly inside the bytes, in whole frames.
#include "core/base/CLog.h"
#include "core/sound/CWaveFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    // An exact copy: a read past the end is a fault the sanitizer sees.
    const std::vector<unsigned char> bytes(data, data + size);
    CWaveFile wave;
    if (!wave.Parse(bytes.data(), static_cast<unsigned int>(bytes.size()), "fuzz"))
    {
        if (wave.GetData() != nullptr || wave.GetDataSize() != 0)
            std::abort();
        return 0;
    }
    const unsigned char* begin = bytes.data();
    const unsigned char* sample = wave.GetData();
    if (sample == nullptr || sample < begin || wave.GetDataSize() < 0 ||
        static_cast<size_t>(sample - begin) + static_cast<size_t>(wave.GetDataSize()) > size)
        std::abort();
    // PCM, plain or extensible: nothing else plays as it reads.
    const uint16_t tag = static_cast<uint16_t>(wave.GetFormatTag());
    if (tag != 1 && tag != 0xFFFE)
        std::abort();
    if ((wave.GetChannels() != 1 && wave.GetChannels() != 2) ||
        (wave.GetBitsPerSample() != 8 && wave.GetBitsPerSample() != 16) || wave.GetSampleRate() <= 0 ||
        wave.GetDataSize() % (wave.GetChannels() * wave.GetBitsPerSample() / 8) != 0)
        std::abort();
    // Every sample is read, as the output would.
    volatile unsigned int sum = 0;
    for (int i = 0; i < wave.GetDataSize(); ++i)
        sum = sum + sample[i];
    return 0;
}
