/*
 * Appends one mesh's vertices and indices to another. MergeMeshes gathers the source's buffers,
 * checks that everything fits, then picks a copy routine by each buffer's content type: positions
 * take the full transform, normals and directions only its 3 x 3 part, and plain data goes over as
 * it is. Transforming works in place on the vertices just copied to the target. The target's
 * counts are raised last, since the old ones serve as write offsets.
 */
#include "core/mesh/CMeshBatcher.h"

#include "core/containers/CStaticVector.h"
#include "core/math/CMatrix4f.h"
#include "core/mesh/CMesh.h"

#include <cstring>

namespace
{
// Caps the list that MergeMeshes gathers; the mesh's own buffers take their places first.
const int MAX_BUFFERS = 16;

// Vertices that fit both buffers from their starts; a buffer is never read or written past
// the vertices it stores.
int FitCount(const CVertexBuffer* source, const CVertexBuffer* target, int count, int targetStart)
{
    if (targetStart < 0 || count <= 0)
        return 0;
    if (count > source->GetVertexCount())
        count = source->GetVertexCount();
    // Cuts the count to the room left: 10 vertices at targetStart 8 in a buffer of 12 become 4.
    if (targetStart + count > target->GetVertexCount())
        count = target->GetVertexCount() - targetStart;
    return count > 0 ? count : 0;
}

// Per vertex, the components both buffers have; of the same data type only.
void CopyPlain(const CVertexBuffer* source, CVertexBuffer* target, int count, int targetStart)
{
    // Nothing is converted: buffers of different data types are left alone.
    if (source->GetDataType() != target->GetDataType() || !source->GetData() || !target->GetData())
        return;
    const int elementSize = target->GetElementSize();
    const int sourceComponents = source->GetComponents();
    const int targetComponents = target->GetComponents();
    // Each side steps by its own component count. From 4 to 3 components the fourth is skipped;
    // from 2 to 3 the third keeps its old value.
    const int components = sourceComponents < targetComponents ? sourceComponents : targetComponents;
    count = FitCount(source, target, count, targetStart);
    const unsigned char* from = static_cast<const unsigned char*>(source->GetData());
    unsigned char* to = static_cast<unsigned char*>(target->GetData());
    for (int v = 0; v < count; ++v)
        std::memcpy(to + (targetStart + v) * targetComponents * elementSize, from + v * sourceComponents * elementSize,
                    components * elementSize);
}

// Asks for float data as CopyVectors does, so normals and directions are held to the same
// condition with or without a transform.
void CopyFloats(const CVertexBuffer* source, CVertexBuffer* target, int count, int targetStart)
{
    if (source->GetFloats() && target->GetFloats())
        CopyPlain(source, target, count, targetStart);
}

// Rotates (and optionally renormalises) the 3-component vectors just written.
void TransformVectors(CVertexBuffer* target, int count, int targetStart, const Math::CMatrix4f& m, bool normalize)
{
    // The stride of 3 below holds only for this layout; other component counts keep the plain
    // copy.
    if (target->GetComponents() != 3)
        return;
    float* floats = target->GetFloats() + 3 * targetStart;
    for (int v = 0; v < count; ++v)
    {
        float* p = floats + 3 * v;
        Math::CVector3f vector = m.TransformVector(Math::CVector3f(p[0], p[1], p[2]));
        // A scale in the matrix changes the length, which matters for normals but is kept for
        // directions.
        if (normalize)
            vector.Normalize();
        p[0] = vector.x;
        p[1] = vector.y;
        p[2] = vector.z;
    }
}

void CopyVectors(const CVertexBuffer* source, CVertexBuffer* target, int count, int targetStart,
                 const Math::CMatrix4f* matrix, bool normalize)
{
    if (!source || !target || !source->GetFloats() || !target->GetFloats())
        return;
    // Clamped here although CopyPlain clamps too, because TransformVectors has no bounds check and
    // would run past the target.
    count = FitCount(source, target, count, targetStart);
    CopyPlain(source, target, count, targetStart);
    if (matrix)
        TransformVectors(target, count, targetStart, *matrix, normalize);
}

// The upper 3 x 3 of a transform: what rotates normals and directions.
Math::CMatrix4f GetRotation(const Math::CMatrix4f& m)
{
    Math::CMatrix4f rotation = m;
    // Only the translation is cleared. Any scale in m remains, which is why CopyNormals
    // renormalises.
    rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0f;
    return rotation;
}

// These buffers are inputs to skinning; the merge takes the source's current positions and normals
// instead.
bool IsBatchExcluded(const CStringId& name)
{
    return name == CMeshData::mBoneIndicesBufferName || name == CMeshData::mBoneWeightsBufferName ||
           name == CMeshData::mBindPositionsBufferName || name == CMeshData::mBindNormalsBufferName;
}
} // namespace

void CMeshBatcher::CopyVertices(const CVertexBuffer* source, CVertexBuffer* target, int count, int targetStart,
                                const Math::CMatrix4f* matrix)
{
    if (!source || !target || !source->GetFloats() || !target->GetFloats())
        return;
    count = FitCount(source, target, count, targetStart);
    const int targetComponents = target->GetComponents();
    // Flat positions are widened with z = 0; CopyPlain would leave the target's old z in place.
    if (source->GetComponents() == 2 && targetComponents == 3)
    {
        const float* from = source->GetFloats();
        float* to = target->GetFloats() + 3 * targetStart;
        for (int v = 0; v < count; ++v)
        {
            to[3 * v] = from[2 * v];
            to[3 * v + 1] = from[2 * v + 1];
            to[3 * v + 2] = 0.0f;
        }
    }
    else
    {
        CopyPlain(source, target, count, targetStart);
    }
    // Other component counts, or no matrix, end with the copied values as they are.
    if (!matrix || (targetComponents != 2 && targetComponents != 3))
        return;
    float* floats = target->GetFloats() + targetComponents * targetStart;
    for (int v = 0; v < count; ++v)
    {
        float* p = floats + targetComponents * v;
        // A 2-component target is moved as a point at z = 0, and the resulting z is dropped.
        const Math::CVector3f point(p[0], p[1], targetComponents == 3 ? p[2] : 0.0f);
        const Math::CVector3f moved = matrix->TransformPoint(point);
        p[0] = moved.x;
        p[1] = moved.y;
        if (targetComponents == 3)
            p[2] = moved.z;
    }
}

// With a matrix the normals come out renormalised; with null they are copied unchanged.
void CMeshBatcher::CopyNormals(const CVertexBuffer* source, CVertexBuffer* target, int count, int targetStart,
                               const Math::CMatrix4f* matrix)
{
    CopyVectors(source, target, count, targetStart, matrix, true);
}

// Lengths follow the matrix, unlike in CopyNormals: a scale of 2 doubles a direction.
void CMeshBatcher::CopyDirections(const CVertexBuffer* source, CVertexBuffer* target, int count, int targetStart,
                                  const Math::CMatrix4f* matrix)
{
    CopyVectors(source, target, count, targetStart, matrix, false);
}

// Returns false with the target untouched if a mesh or its data is missing or the result would not
// fit. True means the counts were raised; single buffers may still have been skipped.
bool CMeshBatcher::MergeMeshes(CMesh* source, CMesh* target, const Math::CMatrix4f* transform)
{
    if (!source || !target || !source->GetData() || !target->GetData())
        return false;
    CMeshData& sourceData = *source->GetData();
    CMeshData& targetData = *target->GetData();

    // The mesh's own buffers first, then the data's that they do not hide.
    CStaticVector<SNamedVertexBuffer, MAX_BUFFERS> named;
    const CMeshData::CVertexBuffers* own = source->GetOwnVertexBuffers();
    if (own)
    {
        for (int i = 0; i < own->GetSize() && named.GetSize() < MAX_BUFFERS; ++i)
            named.PushBack(SNamedVertexBuffer{own->GetEntry(i).key, own->GetEntry(i).value});
    }
    const CMeshData::CVertexBuffers& shared = sourceData.GetVertexBuffers();
    for (int i = 0; i < shared.GetSize() && named.GetSize() < MAX_BUFFERS; ++i)
    {
        // The own buffer of this name is already listed. Listing both would let the shared data
        // overwrite it in the target, undoing any skinning.
        if (own && own->Exists(shared.GetEntry(i).key))
            continue;
        named.PushBack(SNamedVertexBuffer{shared.GetEntry(i).key, shared.GetEntry(i).value});
    }

    const int oldVertexCount = targetData.GetVertexCount();
    const int oldIndexCount = targetData.GetIndexCount();
    const int vertexCount = sourceData.GetVertexCount();
    // A source without an index array counts as having no indices, so only its vertices are
    // merged.
    const int indexCount = sourceData.GetIndices() ? sourceData.GetIndexCount() : 0;
    // Both limits are checked before the first write: with 90 of 100 vertices used, a source of 12
    // is refused as a whole.
    if (oldVertexCount + vertexCount > targetData.GetVertexCapacity() ||
        oldIndexCount + indexCount > targetData.GetIndexCapacity())
        return false;

    Math::CMatrix4f rotation;
    if (transform)
        rotation = GetRotation(*transform);
    // Without a transform, rotation is still all zeros and would wipe out the vectors, so null is
    // passed on to choose the plain copy.
    const Math::CMatrix4f* rotationPointer = transform ? &rotation : nullptr;

    for (const SNamedVertexBuffer& entry : named)
    {
        if (IsBatchExcluded(entry.name))
            continue;
        const CVertexBuffer* from = entry.buffer;
        CVertexBuffer* to = target->GetVertexBuffer(entry.name);
        // A buffer the target lacks is added to its data with the source's component count and
        // data type, so the copy below needs no conversion.
        if (to)
            to->SetEnabled(true);
        else
            to = targetData.AddVertexBuffer(entry.name, static_cast<unsigned char>(from->GetComponents()),
                                            from->GetDataType(), from->GetContentType(), false);
        // One buffer that cannot be added does not stop the merge of the others.
        if (!to)
            continue;
        // The source's content type decides, even where the target's buffer was made with another.
        switch (from->GetContentType())
        {
        case CVertexBuffer::CONTENT_TYPE_DATA:
            // Unsigned bytes (bone data) have no place in a batch.
            if (to->GetDataType() != CVertexBuffer::DATA_TYPE_UNSIGNED_BYTE)
                CopyPlain(from, to, vertexCount, oldVertexCount);
            break;
        case CVertexBuffer::CONTENT_TYPE_POSITIONS:
            // Positions need the translation as well, so they get transform rather than
            // rotationPointer.
            CopyVertices(from, to, vertexCount, oldVertexCount, transform);
            break;
        case CVertexBuffer::CONTENT_TYPE_NORMALS:
            if (rotationPointer)
                CopyNormals(from, to, vertexCount, oldVertexCount, rotationPointer);
            else
                CopyFloats(from, to, vertexCount, oldVertexCount);
            break;
        case CVertexBuffer::CONTENT_TYPE_DIRECTIONS:
            if (rotationPointer)
                CopyDirections(from, to, vertexCount, oldVertexCount, rotationPointer);
            else
                CopyFloats(from, to, vertexCount, oldVertexCount);
            break;
        }
    }

    if (indexCount > 0)
    {
        const unsigned short* sourceIndices = sourceData.GetIndices();
        unsigned short* targetIndices = targetData.GetIndices();
        // Source indices count from the source's own first vertex, so they shift by the vertices
        // already in the target: index 2 after 100 vertices becomes 102.
        for (int i = 0; i < indexCount; ++i)
            targetIndices[oldIndexCount + i] = static_cast<unsigned short>(sourceIndices[i] + oldVertexCount);
    }
    // Set after the copies are done; the next merge into this target takes these counts as its
    // offsets.
    targetData.SetIndexCount(oldIndexCount + indexCount);
    targetData.SetVertexCount(oldVertexCount + vertexCount);
    return true;
}
