/*
 * Turns model and bone animation data, from memory or from a file, into CMeshData and
 * CBoneAnimationData objects that the caller owns. Loading runs in two passes: the first walks the
 * data with CByteReader and refuses bad counts and bone links, and the second allocates and fills
 * the result while relying on those checks. SModelLayout carries a model's section pointers
 * between the passes; they point into the caller's bytes, which must stay alive until the load
 * returns. File names ending in z go through the compressed reader first.
 */
#include "core/mesh/CModelLoader.h"

#include "core/animation/CBoneAnimationData.h"
#include "core/base/CLog.h"
#include "core/io/CCompressedFileData.h"
#include "core/io/CDataBuffer.h"
#include "core/io/CFileData.h"
#include "core/math/CMatrix4f.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CSkeletonData.h"

#include <climits>
#include <cstring>

// Read at load time: when false, no normals buffer is made and FillVertices skips the normals,
// while meshes already loaded keep theirs.
bool CModelLoader::mAllowModelNormals = true;

namespace
{
// Little-endian numbers over the engine's byte reader, plus where the read position lies in
// the data, so that the fixed-size sections can be read in place once they are checked. A read
// that does not fit reads nothing and leaves its target as it was.
class CByteReader
{
public:
    CByteReader(const unsigned char* data, unsigned int size) : base(data), buffer(data, static_cast<int>(size)) {}

    unsigned int GetRemaining() const { return static_cast<unsigned int>(buffer.GetSize() - buffer.GetPosition()); }
    const unsigned char* GetCursor() const { return base + buffer.GetPosition(); }

    // Counts come from the file and may exceed any int; they are checked before the move.
    bool Seek(unsigned long long count)
    {
        if (count > GetRemaining())
            return false;
        return buffer.Seek(static_cast<int>(count));
    }

    bool ReadU32(unsigned int& value)
    {
        unsigned char bytes[4];
        // Reading into a local array first is what keeps value unchanged on a short read;
        // ReadModelLayout relies on this for its zero defaults.
        if (buffer.Read(bytes, 4) != 4)
            return false;
        value = GetU32(bytes);
        return true;
    }

    bool ReadMatrix(Math::CMatrix4f& m)
    {
        unsigned char bytes[64];
        if (buffer.Read(bytes, 64) != 64)
            return false;
        for (int i = 0; i < 16; ++i)
            m.m[i] = GetF32(bytes + 4 * i);
        return true;
    }

    static unsigned int GetU32(const unsigned char* p)
    {
        // Built from single bytes, so host byte order does not matter: 01 02 00 00 gives 1 + 512 =
        // 513. The casts keep the top byte's shift out of signed arithmetic.
        return static_cast<unsigned int>(p[0]) | static_cast<unsigned int>(p[1]) << 8 |
               static_cast<unsigned int>(p[2]) << 16 | static_cast<unsigned int>(p[3]) << 24;
    }
    static float GetF32(const unsigned char* p)
    {
        const unsigned int bits = GetU32(p);
        float value;
        // Copies the bit pattern instead of converting the number, so 0x3F800000 becomes 1.0.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    static unsigned short GetU16(const unsigned char* p) { return static_cast<unsigned short>(p[0] | p[1] << 8); }

private:
    const unsigned char* base;
    CDataBuffer buffer;
};

// Per vertex: positions, normals and bone weights 3 floats each, UVs 2 floats, bone indices 3 u32.
const unsigned long long BYTES_PER_VERTEX = (3 + 3 + 2 + 3 + 3) * 4;
// Name length, parent and two matrices.
const unsigned long long MIN_BONE_RECORD = 4 + 4 + 64 + 64;
const unsigned long long MATRIX_BYTES = 64;

// Where the sections of a model file start, found and checked before anything is built.
struct SModelLayout
{
    Math::CMatrix4f matrix;
    unsigned int indexCount = 0;
    const unsigned char* indices = nullptr;
    unsigned int vertexCount = 0;
    const unsigned char* positions = nullptr;
    const unsigned char* normals = nullptr;
    const unsigned char* uvs = nullptr;
    const unsigned char* weights = nullptr;
    const unsigned char* boneIndices = nullptr;
    unsigned int boneCount = 0;
    const unsigned char* bones = nullptr;
    unsigned int bonesSize = 0;
    // 0 without bones, 1 for rigid skinning, 2 for blending two bones.
    int influences = 0;
};

bool Refuse(const char* name, const char* what, unsigned long long value)
{
    CLog::Error("Model %s refused: %s (%llu)", name, what, value);
    return false;
}

// Walks the bone records: every name and matrix inside the data, parents before children.
bool CheckBones(CByteReader& reader, unsigned int boneCount, const char* name)
{
    for (unsigned int i = 0; i < boneCount; ++i)
    {
        unsigned int nameLength = 0;
        if (!reader.ReadU32(nameLength) || !reader.Seek(nameLength))
            return Refuse(name, "bone name past the end, bone", i);
        unsigned int parentBits = 0;
        if (!reader.ReadU32(parentBits) || !reader.Seek(2 * MATRIX_BYTES))
            return Refuse(name, "bone record past the end, bone", i);
        // 0xFFFFFFFF becomes -1, the mark of a root. Bone 3 may name -1, 0, 1 or 2, which lets
        // CSkeletonData::UpdateFinalMatrices finish in one forward pass.
        const int parent = static_cast<int>(parentBits);
        if (parent < -1 || parent >= static_cast<int>(i))
            return Refuse(name, "bone parent does not come before its child, bone", i);
    }
    return true;
}

bool ReadModelLayout(const unsigned char* data, unsigned int size, const char* name, SModelLayout& layout)
{
    if (size > static_cast<unsigned int>(INT_MAX))
        return Refuse(name, "too large", size);
    CByteReader reader(data, size);
    unsigned int reserved = 0;
    // The results of these small reads are not tested: one that does not fit leaves its zero.
    // Empty data therefore passes with all counts at zero and gives an empty model.
    reader.ReadU32(reserved);
    unsigned int nameLength = 0;
    reader.ReadU32(nameLength);
    if (!reader.Seek(nameLength))
        return Refuse(name, "name length past the end", nameLength);
    // The first matrix is read only to move past it.
    Math::CMatrix4f first;
    reader.ReadMatrix(first);
    reader.ReadMatrix(layout.matrix);

    reader.ReadU32(layout.indexCount);
    layout.indices = reader.GetCursor();
    // The 64-bit product cannot wrap; in 32 bits a count of 0x80000000 would double to 0 and pass.
    if (!reader.Seek(2ull * layout.indexCount))
        return Refuse(name, "index count past the end", layout.indexCount);

    reader.ReadU32(layout.vertexCount);
    if (BYTES_PER_VERTEX * layout.vertexCount > reader.GetRemaining())
        return Refuse(name, "vertex count past the end", layout.vertexCount);
    if (layout.vertexCount > static_cast<unsigned int>(INT_MAX))
        return Refuse(name, "vertex count too large", layout.vertexCount);
    const unsigned long long v = layout.vertexCount;
    layout.positions = reader.GetCursor();
    // Sections follow one another rather than interleaving by vertex. For 100 vertices, normals
    // start 1200 bytes after positions, UVs at 2400, weights at 3200 and bone indices at 4400,
    // ending at 5600 = 56 * 100.
    layout.normals = layout.positions + v * 12;
    layout.uvs = layout.normals + v * 12;
    layout.weights = layout.uvs + v * 8;
    layout.boneIndices = layout.weights + v * 12;
    reader.Seek(BYTES_PER_VERTEX * v);

    reader.ReadU32(layout.boneCount);
    // A cheap lower bound of 136 bytes per bone, taken with empty names; CheckBones then accounts
    // for the real name lengths.
    if (MIN_BONE_RECORD * layout.boneCount > reader.GetRemaining())
        return Refuse(name, "bone count past the end", layout.boneCount);
    layout.bones = reader.GetCursor();
    if (!CheckBones(reader, layout.boneCount, name))
        return false;
    // CheckBones left the reader just past the last record, so the distance is the exact size
    // ReadBones needs.
    layout.bonesSize = static_cast<unsigned int>(reader.GetCursor() - layout.bones);

    for (unsigned int i = 0; i < layout.indexCount; ++i)
    {
        const unsigned int index = CByteReader::GetU16(layout.indices + 2 * i);
        if (index >= layout.vertexCount)
            return Refuse(name, "index past the vertices", index);
    }

    // Boneless models leave influences at 0, and their weights and bone indices are neither
    // checked nor copied.
    if (layout.boneCount == 0)
        return true;
    // One influence when no vertex has a second weight.
    layout.influences = 1;
    for (unsigned int i = 0; i < layout.vertexCount; ++i)
    {
        // The second weight sits 4 bytes into a vertex's 12. One non-zero value switches the whole
        // mesh to two influences; the third weight is not looked at.
        if (CByteReader::GetF32(layout.weights + 12 * i + 4) != 0.0f)
        {
            layout.influences = 2;
            break;
        }
    }
    // Only the low 8 bits of an index are kept, and they must name a bone.
    for (unsigned int i = 0; i < layout.vertexCount; ++i)
    {
        // Only the indices FillVertices will copy are checked. With two influences the second must
        // be valid even where its weight is zero, since UpdateSkin skips a vertex if either is out
        // of range.
        for (int k = 0; k < layout.influences; ++k)
        {
            const unsigned int bone = CByteReader::GetU32(layout.boneIndices + 12 * i + 4 * k) & 0xFF;
            if (bone >= layout.boneCount)
                return Refuse(name, "vertex bone index past the bones", bone);
        }
    }
    return true;
}

float* GetFloats(CMeshData& data, const CStringId& bufferName)
{
    CVertexBuffer* buffer = data.GetVertexBuffer(bufferName);
    return buffer ? buffer->GetFloats() : nullptr;
}

void FillVertices(const SModelLayout& layout, CMeshData& data, const CStringId& positionsName,
                  const CStringId& normalsName)
{
    // Positions and UVs are written without a null test, so the caller must have added those
    // buffers, and any skeleton, beforehand.
    float* positions = GetFloats(data, positionsName);
    float* normals = GetFloats(data, normalsName);
    float* uvs = GetFloats(data, CMeshData::mUvsBufferName);
    CSkeletonData* skeleton = data.GetSkeletonData();
    CVertexBuffer* boneIndexBuffer = skeleton ? skeleton->GetBoneIndices() : nullptr;
    CVertexBuffer* weightBuffer = skeleton ? skeleton->GetBoneWeights() : nullptr;
    unsigned char* boneIndices = boneIndexBuffer ? boneIndexBuffer->GetBytes() : nullptr;
    float* weights = weightBuffer ? weightBuffer->GetFloats() : nullptr;
    const int influences = boneIndexBuffer ? boneIndexBuffer->GetComponents() : 0;
    const Math::CMatrix4f& m = layout.matrix;

    for (unsigned int v = 0; v < layout.vertexCount; ++v)
    {
        const unsigned char* p = layout.positions + 12 * v;
        // The file's matrix is baked into the vertices here and is not stored in the mesh.
        const Math::CVector3f position = m.TransformPoint(
            Math::CVector3f(CByteReader::GetF32(p), CByteReader::GetF32(p + 4), CByteReader::GetF32(p + 8)));
        positions[3 * v] = position.x;
        positions[3 * v + 1] = position.y;
        positions[3 * v + 2] = position.z;
        if (normals)
        {
            // The model matrix with its translation, as the exporter expects, then unit length.
            const unsigned char* n = layout.normals + 12 * v;
            Math::CVector3f normal = m.TransformPoint(
                Math::CVector3f(CByteReader::GetF32(n), CByteReader::GetF32(n + 4), CByteReader::GetF32(n + 8)));
            normal.Normalize();
            normals[3 * v] = normal.x;
            normals[3 * v + 1] = normal.y;
            normals[3 * v + 2] = normal.z;
        }
        uvs[2 * v] = CByteReader::GetF32(layout.uvs + 8 * v);
        uvs[2 * v + 1] = CByteReader::GetF32(layout.uvs + 8 * v + 4);
        // Each vertex has three slots in the file but only influences slots in the buffers: with
        // two, vertex 5 fills entries 10 and 11. Without a skeleton the loop does not run, and
        // with one influence there is no weight buffer to fill.
        for (int k = 0; boneIndices && k < influences; ++k)
        {
            boneIndices[influences * v + k] =
                static_cast<unsigned char>(CByteReader::GetU32(layout.boneIndices + 12 * v + 4 * k) & 0xFF);
            if (weights)
                weights[influences * v + k] = CByteReader::GetF32(layout.weights + 12 * v + 4 * k);
        }
    }
}

void ReadBones(const SModelLayout& layout, CSkeletonData& skeleton)
{
    // Read results go untested below because CheckBones has already walked these same bytes.
    CByteReader reader(layout.bones, layout.bonesSize);
    for (unsigned int i = 0; i < layout.boneCount; ++i)
    {
        unsigned int nameLength = 0;
        reader.ReadU32(nameLength);
        // A four-byte name is the bone's id itself; other names are not kept.
        CStringId boneName;
        // GetCursor looks without moving, so the Seek below skips the name in both cases.
        if (nameLength == 4)
            boneName = CStringId::FromValue(CByteReader::GetU32(reader.GetCursor()));
        reader.Seek(nameLength);
        unsigned int parent = 0;
        reader.ReadU32(parent);
        Math::CMatrix4f bindPose;
        Math::CMatrix4f inverseBind;
        reader.ReadMatrix(bindPose);
        reader.ReadMatrix(inverseBind);
        skeleton.SetBone(static_cast<int>(i), bindPose, inverseBind, static_cast<int>(parent), boneName);
    }
}
} // namespace

CMeshData* CModelLoader::LoadQVModelFromBuffer(const unsigned char* data, unsigned int size, const char* name)
{
    SModelLayout layout;
    // The mesh is not allocated before this check, so a refusal has nothing to free.
    if (!ReadModelLayout(data, size, name, layout))
        return nullptr;

    const bool skinned = layout.boneCount > 0;
    CMeshData* meshData = new CMeshData(static_cast<int>(layout.vertexCount), static_cast<int>(layout.indexCount),
                                        CMeshData::RENDER_MODE_TRIANGLES);
    // Skinned vertices go under the bind names that UpdateSkin reads; no Positions or Normals
    // buffer is made for such a mesh here.
    const CStringId positionsName = skinned ? CMeshData::mBindPositionsBufferName : CMeshData::mPositionsBufferName;
    const CStringId normalsName = skinned ? CMeshData::mBindNormalsBufferName : CMeshData::mNormalsBufferName;
    meshData->AddVertexBuffer(positionsName, 3, CVertexBuffer::DATA_TYPE_FLOAT, CVertexBuffer::CONTENT_TYPE_POSITIONS,
                              false);
    if (mAllowModelNormals)
        meshData->AddVertexBuffer(normalsName, 3, CVertexBuffer::DATA_TYPE_FLOAT, CVertexBuffer::CONTENT_TYPE_NORMALS,
                                  false);
    meshData->AddVertexBuffer(CMeshData::mUvsBufferName, 2, CVertexBuffer::DATA_TYPE_FLOAT,
                              CVertexBuffer::CONTENT_TYPE_DATA, false);
    // Must come before FillVertices, which finds the bone buffers through the skeleton.
    if (skinned)
        meshData->CreateSkeleton(static_cast<int>(layout.boneCount), layout.influences);

    unsigned short* indices = meshData->GetIndices();
    for (unsigned int i = 0; i < layout.indexCount; ++i)
        indices[i] = CByteReader::GetU16(layout.indices + 2 * i);
    FillVertices(layout, *meshData, positionsName, normalsName);
    meshData->UpdateBoundingBox();
    if (skinned)
        ReadBones(layout, *meshData->GetSkeletonData());
    return meshData;
}

CBoneAnimationData* CModelLoader::LoadQVAnimationFromBuffer(const unsigned char* data, unsigned int size,
                                                            const char* name)
{
    if (size > static_cast<unsigned int>(INT_MAX))
    {
        CLog::Error("Bone animation %s refused: %u bytes is too large", name, size);
        return nullptr;
    }
    CByteReader reader(data, size);
    unsigned int frameCount = 0;
    unsigned int framesPerSecond = 0;
    reader.ReadU32(frameCount);
    reader.ReadU32(framesPerSecond);
    if (frameCount > static_cast<unsigned int>(INT_MAX) || framesPerSecond > static_cast<unsigned int>(INT_MAX))
    {
        CLog::Error("Bone animation %s refused: %u frames at %u per second", name, frameCount, framesPerSecond);
        return nullptr;
    }
    // A full record is one count and a matrix per frame.
    const unsigned long long recordSize = MATRIX_BYTES * frameCount + 4;
    // The bone count is not stored but derived: 10 frames make a record of 644 bytes, so 1932
    // remaining bytes mean 3 bones. The added 4 keeps the divisor above zero even with no frames.
    const unsigned long long boneCount = reader.GetRemaining() / recordSize;

    // Every record must fit the data, hold at most one matrix per frame and belong to a bone.
    const CByteReader records = reader;
    for (unsigned long long j = 0; reader.GetRemaining() > 0; ++j)
    {
        unsigned int count = 0;
        // As no record can exceed recordSize, the data ends within boneCount records only if each
        // is full. With 10 frames and 3 bones, one matrix fewer leaves 1868 bytes, boneCount falls
        // to 2 and the third record is refused.
        if (j >= boneCount || !reader.ReadU32(count) || count > frameCount || !reader.Seek(MATRIX_BYTES * count))
        {
            CLog::Error("Bone animation %s refused: bone record %llu does not fit %u frames of %llu bones", name, j,
                        frameCount, boneCount);
            return nullptr;
        }
    }

    CBoneAnimationData* animation = new CBoneAnimationData(
        static_cast<int>(frameCount), static_cast<int>(framesPerSecond), static_cast<int>(boneCount));
    CVector<Math::CMatrix4f>& matrices = animation->GetMatrices();
    // Back to the first record, from the copy taken before the checking pass.
    reader = records;
    for (int j = 0; reader.GetRemaining() > 0; ++j)
    {
        unsigned int count = 0;
        reader.ReadU32(count);
        // The file groups matrices by bone, the result by frame: with 3 bones, frame 2 of bone 1
        // lands at 2 * 3 + 1 = 7. Each frame is then one run of matrices in bone order, as
        // CSkeleton::SetPose reads a pose.
        for (unsigned int i = 0; i < count; ++i)
            reader.ReadMatrix(matrices[static_cast<int>(i) * static_cast<int>(boneCount) + j]);
    }
    return animation;
}

namespace
{
bool EndsInZ(const char* fileName)
{
    const size_t length = fileName ? std::strlen(fileName) : 0;
    return length > 0 && fileName[length - 1] == 'z';
}
} // namespace

CMeshData* CModelLoader::LoadQVModelFromFile(const char* fileName)
{
    // A missing or unreadable file is logged by the file layer.
    if (EndsInZ(fileName))
    {
        CCompressedFileData file(fileName);
        // Loading continues without data, so an unreadable compressed model comes back as an empty
        // mesh, while an unreadable plain file below gives null.
        if (!file.IsLoaded())
            CLog::Warning("Model %s gave no data; it loads empty", fileName);
        return LoadQVModelFromBuffer(file.GetData(), file.GetSize(), fileName);
    }
    CFileData file(fileName);
    if (!file.IsLoaded())
        return nullptr;
    return LoadQVModelFromBuffer(file.GetData(), file.GetSize(), fileName);
}

CBoneAnimationData* CModelLoader::LoadQVAnimationFromFile(const char* fileName)
{
    if (EndsInZ(fileName))
    {
        CCompressedFileData file(fileName);
        // Unlike the model loader, a compressed file that gives no data returns null here.
        if (!file.IsLoaded())
            return nullptr;
        return LoadQVAnimationFromBuffer(file.GetData(), file.GetSize(), fileName);
    }
    CFileData file(fileName);
    if (!file.IsLoaded())
        return nullptr;
    return LoadQVAnimationFromBuffer(file.GetData(), file.GetSize(), fileName);
}
