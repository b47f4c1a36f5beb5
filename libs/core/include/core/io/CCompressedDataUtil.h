#pragma once
// The engine's compressed container: the uncompressed size in ASCII decimal digits, a colon,
// then a zlib stream. Digits and colon take at most 16 bytes.

class CCompressedDataUtil
{
public:
    struct SCompressedFileHeader
    {
        int uncompressedSize;
        int offset; // of the zlib stream: the header's length including the colon
    };

    // Larger declarations are refused rather than allocated.
    static const int MAX_UNCOMPRESSED_SIZE = 256 * 1024 * 1024;

    // Digits followed by a colon within the first 16 bytes. A declaration beyond int reads
    // as the largest int.
    static bool ParseHeader(const unsigned char* data, unsigned int length, SCompressedFileHeader& header);

    // A new array (free with delete[]) of the inflated bytes, size = their number, which may
    // be less than declared; null and size 0 when the header is bad, the declaration too large,
    // or the stream damaged, cut short or longer than declared. source names the data in logs.
    static unsigned char* UncompressData(const unsigned char* data, unsigned int length, unsigned int& size,
                                         const char* source = nullptr);
};
