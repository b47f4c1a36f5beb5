/*
 * Allocates one zeroed, typed array of vertex data and packs its format into a 16-bit descriptor,
 * from which the destructor and GetElementSize later recover the element type.
 */
#include "core/mesh/CVertexBuffer.h"

CVertexBuffer::CVertexBuffer(EDataType type, unsigned char components, bool normalized, int vertexCount,
                             EContentType content)
    : descriptor(0), vertexCount(vertexCount > 0 ? vertexCount : 0), data(nullptr)
{
    // Type takes bits 0 to 3, content bits 4 and 5, and components bits 6 to 8, so at most 7
    // components can be recorded.
    descriptor = static_cast<unsigned short>(
        (static_cast<unsigned int>(type) & 0xF) | ((static_cast<unsigned int>(content) & 0x3) << 4) |
        ((components & 0x7u) << 6) | (normalized ? NORMALIZED_BIT : 0) | ENABLED_BIT);
    // Whole groups of four elements, so that readers working four at a time stay inside.
    const int elements = (GetComponents() * this->vertexCount + 3) & ~3;
    // Five vertices of three components need 15 elements; 15 + 3 = 18, with the low two bits
    // cleared, gives 16. An unknown type leaves data null.
    switch (type)
    {
    case DATA_TYPE_UNSIGNED_BYTE:
        data = new unsigned char[elements]();
        break;
    case DATA_TYPE_SHORT:
        data = new short[elements]();
        break;
    case DATA_TYPE_FLOAT:
        data = new float[elements]();
        break;
    default:
        break;
    }
}

CVertexBuffer::~CVertexBuffer()
{
    // delete[] must see the same type that new[] used, hence the casts from the untyped pointer.
    switch (GetDataType())
    {
    case DATA_TYPE_UNSIGNED_BYTE:
        delete[] static_cast<unsigned char*>(data);
        break;
    case DATA_TYPE_SHORT:
        delete[] static_cast<short*>(data);
        break;
    case DATA_TYPE_FLOAT:
        delete[] static_cast<float*>(data);
        break;
    default:
        break;
    }
    data = nullptr;
}

void CVertexBuffer::SetEnabled(bool enabled)
{
    if (enabled)
        descriptor = static_cast<unsigned short>(descriptor | ENABLED_BIT);
    else
        descriptor = static_cast<unsigned short>(descriptor & ~ENABLED_BIT);
}

int CVertexBuffer::GetElementSize() const
{
    switch (GetDataType())
    {
    case DATA_TYPE_UNSIGNED_BYTE:
        return 1;
    case DATA_TYPE_SHORT:
        return 2;
    case DATA_TYPE_FLOAT:
        return 4;
    default:
        return 0;
    }
}
