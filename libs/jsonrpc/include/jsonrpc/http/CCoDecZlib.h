#pragma once
// Gzip compression of request bodies.

namespace Http
{
class CCoDecZlib
{
public:
    // Compresses in into a new buffer in the gzip format and returns its length, also stored
    // in outLength; the caller frees out with delete[]. On failure out is null and the result 0.
    static unsigned int Compress(char*& out, unsigned int& outLength, const char* in, unsigned int inLength);
};
} // namespace Http
