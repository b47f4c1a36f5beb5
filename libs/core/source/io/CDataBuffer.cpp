#include "core/io/CDataBuffer.h"

#include "core/strings/qvString.h"

void CDataBuffer::Set(const void* bytes, int byteCount)
{
    const bool valid = bytes != nullptr && byteCount > 0;
    data = valid ? static_cast<const unsigned char*>(bytes) : nullptr;
    size = valid ? byteCount : 0;
    position = 0;
}

int CDataBuffer::Read(void* destination, int count)
{
    // A negative count would move backwards; compared as a remainder so it cannot overflow.
    if (count < 0 || count > size - position || (count > 0 && destination == nullptr))
        return 0;
    if (count > 0)
        qvMemCpy(destination, data + position, static_cast<unsigned long>(count));
    position += count;
    return count;
}

bool CDataBuffer::Seek(int count)
{
    // Moving back is allowed down to the start.
    if (count < -position || count > size - position)
        return false;
    position += count;
    return true;
}
