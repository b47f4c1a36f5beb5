#pragma once
// An owned run of bytes: a request or response body. Not terminated by a NUL.

#include <vector>

namespace Tcp
{
class CPacket
{
public:
    CPacket() = default;
    // Copies length bytes; null data gives an empty packet.
    CPacket(const char* data, unsigned int length);
    // Takes the bytes over without copying them.
    explicit CPacket(std::vector<char>&& bytes) : bytes(std::move(bytes)) {}

    void AppendData(const char* data, unsigned int length);
    // Grows or shrinks to size bytes; new bytes are zero.
    void Resize(unsigned int size) { bytes.resize(size); }

    // Null when empty.
    const char* GetData() const { return bytes.empty() ? nullptr : bytes.data(); }
    unsigned int GetSize() const { return static_cast<unsigned int>(bytes.size()); }

private:
    std::vector<char> bytes;
};
} // namespace Tcp
