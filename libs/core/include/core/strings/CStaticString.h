#pragma once
// Bounded text in an inline buffer of N bytes (attribute values read from XML): at most
// N - 1 bytes and a NUL, longer input is cut, nothing on the heap.

template <int N>
class CStaticString
{
    static_assert(N > 0, "the buffer must hold at least the terminating NUL");

public:
    CStaticString() { text[0] = '\0'; }

    // Copies at most min(length, N - 1) bytes, stopping early at a NUL in data; null data
    // gives the empty text.
    void Set(const char* data, int length)
    {
        if (data == nullptr || length < 0)
            length = 0;
        const int count = length < N - 1 ? length : N - 1;
        // Byte by byte from the front, so a source inside this buffer is safe too.
        int i = 0;
        if (data != nullptr)
        {
            for (; i < count && data[i] != '\0'; ++i)
                text[i] = data[i];
        }
        for (; i <= count; ++i)
            text[i] = '\0';
    }

    const char* Get() const { return text; }

private:
    char text[N];
};
