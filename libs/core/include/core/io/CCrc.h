#pragma once
// CRC-32 as zlib and the ISO-HDLC frame check compute it (reflected polynomial 0xEDB88320).

class CCrc
{
public:
    // The CRC of the bytes continued from crc, so that continuing a result over more bytes
    // equals the CRC of the whole. No bytes (or a negative length) returns crc unchanged.
    static unsigned int GetCrc(const char* data, int length, unsigned int crc);
    static unsigned int GetCrc(const char* data, int length) { return GetCrc(data, length, 0); }
};
