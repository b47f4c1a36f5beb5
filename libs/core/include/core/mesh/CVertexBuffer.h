#pragma once
// One vertex attribute (positions, colours, UVs, bone data ...) for all vertices of a mesh, as
// a flat array in client memory. The descriptor packs how the attribute is fed to the shader
// and how it transforms when meshes are merged into a batch.

class CVertexBuffer
{
public:
    enum EDataType
    {
        DATA_TYPE_UNSIGNED_BYTE = 0,
        DATA_TYPE_SHORT = 1,
        DATA_TYPE_FLOAT = 2,
    };

    // How values change when a mesh is merged into a batch under a transform.
    enum EContentType
    {
        CONTENT_TYPE_DATA = 0,       // copied unchanged
        CONTENT_TYPE_POSITIONS = 1,  // transformed as points
        CONTENT_TYPE_NORMALS = 2,    // rotated and renormalised
        CONTENT_TYPE_DIRECTIONS = 3, // rotated only
    };

    // Zero-filled storage for components x vertexCount elements, rounded up to a multiple of
    // four elements. Types above DATA_TYPE_FLOAT get no storage.
    CVertexBuffer(EDataType type, unsigned char components, bool normalized, int vertexCount, EContentType content);
    ~CVertexBuffer();

    CVertexBuffer(const CVertexBuffer&) = delete;
    CVertexBuffer& operator=(const CVertexBuffer&) = delete;

    unsigned short GetDescriptor() const { return descriptor; }
    EDataType GetDataType() const { return static_cast<EDataType>(descriptor & 0xF); }
    EContentType GetContentType() const { return static_cast<EContentType>((descriptor >> 4) & 0x3); }
    int GetComponents() const { return (descriptor >> 6) & 0x7; }
    bool IsNormalized() const { return (descriptor & NORMALIZED_BIT) != 0; }
    // A disabled buffer is not fed to the shader.
    bool IsEnabled() const { return (descriptor & ENABLED_BIT) != 0; }
    void SetEnabled(bool enabled);

    // The number of vertices the storage holds.
    int GetVertexCount() const { return vertexCount; }
    // Bytes per component: 1, 2 or 4.
    int GetElementSize() const;

    void* GetData() { return data; }
    const void* GetData() const { return data; }
    // Typed views; null unless the buffer has that data type.
    float* GetFloats() { return GetDataType() == DATA_TYPE_FLOAT ? static_cast<float*>(data) : nullptr; }
    const float* GetFloats() const
    {
        return GetDataType() == DATA_TYPE_FLOAT ? static_cast<const float*>(data) : nullptr;
    }
    short* GetShorts() { return GetDataType() == DATA_TYPE_SHORT ? static_cast<short*>(data) : nullptr; }
    const short* GetShorts() const
    {
        return GetDataType() == DATA_TYPE_SHORT ? static_cast<const short*>(data) : nullptr;
    }
    unsigned char* GetBytes()
    {
        return GetDataType() == DATA_TYPE_UNSIGNED_BYTE ? static_cast<unsigned char*>(data) : nullptr;
    }
    const unsigned char* GetBytes() const
    {
        return GetDataType() == DATA_TYPE_UNSIGNED_BYTE ? static_cast<const unsigned char*>(data) : nullptr;
    }

private:
    enum
    {
        NORMALIZED_BIT = 1 << 9,
        ENABLED_BIT = 1 << 10,
    };

    unsigned short descriptor;
    int vertexCount;
    void* data;
};
