/*
 * Builds a panel as one mesh from a row or column of sprites: start parts, middle parts repeated
 * some number of times, then end parts. An axis number, 0 for left to right and 1 for top to
 * bottom, lets both directions share the same code. CreatePanel settles the repeat count and the
 * size, turns the anchor into a pivot, allocates the buffers and has SetPanel fill them. SetPanel
 * walks the parts with a pen that moves along the axis and writes one quad for each.
 */
#include "app/assetkit/PanelFactory.h"

#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"

#include <algorithm>
#include <cstring>

namespace
{
float Extent(const CSpriteTemplate& part, int axis)
{
    const CAABB& box = part.GetData().box;
    return axis == 0 ? box.maxX - box.minX : box.maxY - box.minY;
}

float SumExtent(const PanelFactory::Section& section, int axis)
{
    float sum = 0.0f;
    for (const CSpriteTemplate& part : section)
        sum += Extent(part, axis);
    return sum;
}

// The largest value so far is passed in, so calls can be chained over several sections.
float MaxExtent(const PanelFactory::Section& section, int axis, float largest)
{
    for (const CSpriteTemplate& part : section)
        largest = std::max(largest, Extent(part, axis));
    return largest;
}

Math::CVector2f CalculateSize(const PanelFactory::Section& start, const PanelFactory::Section& middle,
                              const PanelFactory::Section& end, int count, int axis)
{
    // Lengths add up along the axis while the thickest part sets the other side. With a start of
    // 10, a middle of 16, an end of 10 and three repeats the length is 3 * 16 + 10 + 10 = 68.
    const float along =
        static_cast<float>(count) * SumExtent(middle, axis) + SumExtent(start, axis) + SumExtent(end, axis);
    const int across = 1 - axis;
    const float thickness = MaxExtent(end, across, MaxExtent(middle, across, MaxExtent(start, across, 0.0f)));
    return axis == 0 ? Math::CVector2f(along, thickness) : Math::CVector2f(thickness, along);
}
} // namespace

CMesh* PanelFactory::CreateTopBottomPanel(const Section& start, const Section& middle, const Section& end,
                                          const Math::CVector2f& size, int count, Math::CVector2f& pivot,
                                          const char* anchor, bool vertexColors)
{
    return CreatePanel(start, middle, end, size, count, pivot, anchor, vertexColors, 1);
}

CMesh* PanelFactory::CreateLeftRightPanel(const Section& start, const Section& middle, const Section& end,
                                          const Math::CVector2f& size, int count, Math::CVector2f& pivot,
                                          const char* anchor, bool vertexColors)
{
    return CreatePanel(start, middle, end, size, count, pivot, anchor, vertexColors, 0);
}

Math::CVector2f PanelFactory::CalculateTopBottomPanelSize(const Section& start, const Section& middle,
                                                          const Section& end, int count)
{
    return CalculateSize(start, middle, end, count, 1);
}

Math::CVector2f PanelFactory::CalculateLeftRightPanelSize(const Section& start, const Section& middle,
                                                          const Section& end, int count)
{
    return CalculateSize(start, middle, end, count, 0);
}

// The table holds fractions of the size, which are added to the base. With base (5, 0) and size
// (200, 40), "center" gives (105, 20). A null or unknown anchor returns the base unchanged.
Math::CVector2f PanelFactory::CalculatePivot(const char* anchor, const Math::CVector2f& base,
                                             const Math::CVector2f& size)
{
    struct SAnchor
    {
        const char* name;
        float x;
        float y;
    };
    static const SAnchor ANCHORS[] = {
        {"topLeft", 0.0f, 0.0f},    {"top", 0.5f, 0.0f},    {"topRight", 1.0f, 0.0f},
        {"left", 0.0f, 0.5f},       {"center", 0.5f, 0.5f}, {"right", 1.0f, 0.5f},
        {"bottomLeft", 0.0f, 1.0f}, {"bottom", 0.5f, 1.0f}, {"bottomRight", 1.0f, 1.0f},
    };
    if (anchor == nullptr)
        return base;
    for (const SAnchor& entry : ANCHORS)
    {
        if (std::strcmp(anchor, entry.name) == 0)
            return Math::CVector2f(base.x + size.x * entry.x, base.y + size.y * entry.y);
    }
    return base;
}

// Finds how many whole middle sections fit between start and end. With length 90, start and end of
// 10 each and a middle of 16, the room is 70 and 70 / 16 = 4.375 gives 4 repeats; the remaining 6
// units stay uncovered, since parts are not stretched.
int PanelFactory::CountMiddleRepeats(const Section& start, const Section& middle, const Section& end, float length,
                                     int axis)
{
    const float unit = SumExtent(middle, axis);
    const float room = length - SumExtent(start, axis) - SumExtent(end, axis);
    // Middle parts without extent would divide by zero, and a length shorter than the fixed
    // sections would give a negative count: both get no repeats.
    if (!(unit > 0.0f))
    {
        CLog::Warning("Panel: middle parts have no extent; no middle repeats");
        return 0;
    }
    if (room < 0.0f)
    {
        CLog::Warning("Panel: size %g is smaller than its start and end sections; no middle repeats",
                      static_cast<double>(length));
        return 0;
    }
    // Far beyond what 16-bit indices can address is refused rather than overflowed.
    const float repeats = room / unit;
    // Four vertices per part and 65536 index values allow 16384 parts. The limit is applied while
    // the value is still a float, because converting a float too large for int is undefined.
    const float limit = 65536.0f / 4.0f;
    return repeats > limit ? static_cast<int>(limit) : static_cast<int>(repeats);
}

CMesh* PanelFactory::CreatePanel(const Section& start, const Section& middle, const Section& end,
                                 const Math::CVector2f& givenSize, int count, Math::CVector2f& pivot,
                                 const char* anchor, bool vertexColors, int axis)
{
    Math::CVector2f size = givenSize;
    const float length = axis == 0 ? givenSize.x : givenSize.y;
    // A positive length along the axis takes precedence and replaces the count passed in.
    // Otherwise the count stands and the size is worked out from the parts.
    if (length > 0.0f)
        count = CountMiddleRepeats(start, middle, end, length, axis);
    else
        size = CalculateSize(start, middle, end, count, axis);
    // A negative count would make the part total, and so the buffer sizes, too small for the start
    // and end parts.
    count = std::max(count, 0);

    // The pivot is both input and output: it comes in as the base point and leaves with the
    // anchor's share of the size added, so the caller sees the final value.
    pivot = CalculatePivot(anchor, pivot, size);
    int partTotal = start.GetSize() + end.GetSize() + middle.GetSize() * count;
    // Each part takes four vertices of a 16-bit index range.
    const int maxParts = 65536 / 4;
    // Exactly 16384 parts still fit, as their last vertex has index 65535.
    if (partTotal > maxParts)
    {
        CLog::Warning("Panel: %d parts exceed 16-bit indices; no middle repeats", partTotal);
        count = 0;
        partTotal = start.GetSize() + end.GetSize();
    }
    // Each part is a quad of two triangles, hence four vertices and six indices. The total has to
    // equal what SetPanel writes, because the writing itself checks no bounds.
    SP<CMeshData> data(
        new CMeshData(partTotal * 4, partTotal * 6, true, CMeshData::RENDER_MODE_TRIANGLES, vertexColors, false, 2));
    SetPanel(*data, start, middle, end, count, partTotal, pivot, axis);
    return new CMesh(data, false, false);
}

void PanelFactory::SetPanelTopBottom(CMeshData& data, const Section& start, const Section& middle, const Section& end,
                                     int count, int partTotal, const Math::CVector2f& pivot)
{
    SetPanel(data, start, middle, end, count, partTotal, pivot, 1);
}

void PanelFactory::SetPanelLeftRight(CMeshData& data, const Section& start, const Section& middle, const Section& end,
                                     int count, int partTotal, const Math::CVector2f& pivot)
{
    SetPanel(data, start, middle, end, count, partTotal, pivot, 0);
}

// Fills a mesh whose buffers were allocated for partTotal parts. That number has to be the start
// and end parts plus count times the middle parts: the indices follow partTotal, while the
// vertices follow the sections.
void PanelFactory::SetPanel(CMeshData& data, const Section& start, const Section& middle, const Section& end, int count,
                            int partTotal, const Math::CVector2f& pivot, int axis)
{
    if (data.GetIndices() != nullptr)
        SetIndices(data.GetIndices(), 0, partTotal);
    CVertexBuffer* positionBuffer = data.GetVertexBuffer(CMeshData::mPositionsBufferName);
    CVertexBuffer* uvBuffer = data.GetVertexBuffer(CMeshData::mUvsBufferName);
    if (positionBuffer == nullptr || uvBuffer == nullptr)
        return;
    // These two pointers are passed by reference and move on with every part, so the sections are
    // written one after another without an offset being computed.
    float* positions = positionBuffer->GetFloats();
    float* uvs = uvBuffer->GetFloats();
    Math::CVector2f pen(0.0f, 0.0f);
    const Math::CVector2f direction = axis == 0 ? Math::CVector2f(1.0f, 0.0f) : Math::CVector2f(0.0f, 1.0f);
    for (const CSpriteTemplate& part : start)
        AddSpriteToPanelMesh(part.GetData(), pen, direction, positions, uvs, pivot);
    for (int i = 0; i < count; ++i)
    {
        for (const CSpriteTemplate& part : middle)
            AddSpriteToPanelMesh(part.GetData(), pen, direction, positions, uvs, pivot);
    }
    for (const CSpriteTemplate& part : end)
        AddSpriteToPanelMesh(part.GetData(), pen, direction, positions, uvs, pivot);
    // The bounds depend on the positions, so this has to come after the last part is written.
    data.UpdateBoundingBox();
}

// Writes one quad at the pen, shifted by the pivot, then moves the pen and both write pointers on
// to the next part.
void PanelFactory::AddSpriteToPanelMesh(const SSpriteTemplateData& part, Math::CVector2f& pen,
                                        const Math::CVector2f& direction, float*& positions, float*& uvs,
                                        const Math::CVector2f& pivot)
{
    const CAABB& box = part.box;
    const float left = pen.x + box.minX - pivot.x;
    const float right = pen.x + box.maxX - pivot.x;
    const float top = pen.y + box.minY - pivot.y;
    const float bottom = pen.y + box.maxY - pivot.y;
    // The corner order is top left, bottom left, top right, bottom right. The texture coordinates
    // below and the index pattern in SetIndices rely on it.
    const float p[8] = {left, top, left, bottom, right, top, right, bottom};
    std::memcpy(positions, p, sizeof(p));
    if (part.rotated)
    {
        // For a part stored rotated in its texture the axes swap: going down the quad runs from s1
        // to s0, and going right runs from t0 to t1.
        const float t[8] = {part.s1, part.t0, part.s0, part.t0, part.s1, part.t1, part.s0, part.t1};
        std::memcpy(uvs, t, sizeof(t));
    }
    else
    {
        const float t[8] = {part.s0, part.t0, part.s0, part.t1, part.s1, part.t0, part.s1, part.t1};
        std::memcpy(uvs, t, sizeof(t));
    }
    // Four vertices with two floats each were written to both buffers.
    positions += 8;
    uvs += 8;
    // The pen moves by the part's far edge, not its extent: parts are placed from the origin.
    pen.x += direction.x * box.maxX;
    pen.y += direction.y * box.maxY;
}

void PanelFactory::SetIndices(unsigned short* indices, int firstVertex, int partTotal)
{
    // Two triangles share the edge between corners 1 and 2 and have the same winding. The second
    // part, with base 4, gets 4, 5, 6, 6, 5, 7.
    static const int PATTERN[6] = {0, 1, 2, 2, 1, 3};
    for (int k = 0; k < partTotal; ++k)
    {
        const int base = firstVertex + 4 * k;
        for (int i = 0; i < 6; ++i)
            indices[6 * k + i] = static_cast<unsigned short>(base + PATTERN[i]);
    }
}
