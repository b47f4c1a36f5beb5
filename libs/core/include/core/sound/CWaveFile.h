#pragma once
// Reads the format and the sample data of a WAV file from its bytes, without copying: the data
// pointer points into the bytes given, which must outlive its use. Only what an effect needs is
// accepted: PCM (plain, or extensible with a PCM subformat) of 1 or 2 channels at 8 or 16 bits.

class CWaveFile
{
public:
    CWaveFile();

    // Walks the RIFF chunks inside the size bytes; name is for the log. True when a usable
    // format and a complete data chunk were found. Otherwise the data is empty (null, size 0)
    // and one error naming the file is logged.
    bool Parse(const unsigned char* bytes, unsigned int size, const char* name);

    int GetRiffSize() const { return riffSize; }
    // Bytes of sample data: whole frames only.
    int GetDataSize() const { return dataSize; }
    short GetFormatTag() const { return formatTag; }
    short GetChannels() const { return channels; }
    int GetSampleRate() const { return sampleRate; }
    int GetByteRate() const { return byteRate; }
    short GetBitsPerSample() const { return bitsPerSample; }
    const unsigned char* GetData() const { return data; }

private:
    bool Fail(const char* name, const char* reason);

    int riffSize;
    int dataSize;
    short formatTag;
    short channels;
    int sampleRate;
    int byteRate;
    short bitsPerSample;
    const unsigned char* data;
};
