#pragma once
// A sequential reader over bytes it does not own, for the parsers of byte-level formats.
// It never reads or moves past the end.

class CDataBuffer
{
public:
    CDataBuffer() : data(nullptr), size(0), position(0) {}
    // A null data pointer or a negative size gives an empty buffer.
    CDataBuffer(const void* data, int size) { Set(data, size); }

    void Set(const void* bytes, int byteCount);

    // count when that many bytes remain (copied, position advanced), else 0 and nothing read.
    int Read(void* destination, int count);
    // True and the position moves by count when it stays within 0..size, else false and
    // nothing moves.
    bool Seek(int count);

    int GetSize() const { return size; }
    int GetPosition() const { return position; }

private:
    const unsigned char* data;
    int size;
    int position;
};
