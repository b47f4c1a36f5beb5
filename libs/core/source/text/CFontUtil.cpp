/*
 * Holds the steps that text drawing builds on: decoding characters, searching for a size that
 * fits, preparing mesh buffers and changing finished quads. The mesh functions work in place and
 * depend on order. PrepareMeshData comes first, since it may replace the mesh's data; the quads
 * and their counts follow; then come AlignVertically and AddShadow, which go by those counts.
 */
#include "core/text/CFontUtil.h"

#include "core/image/CImage.h"
#include "core/math/CAABB.h"
#include "core/math/CColorf.h"
#include "core/math/CVector3f.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/render/CMaterial.h"
#include "core/strings/qvString.h"
#include "core/texture/CTextureManager.h"

#include <climits>

namespace
{
// A buffer may exist without float values to write to, so both cases are tested.
bool HasStorage(const CVertexBuffer* buffer) { return buffer != nullptr && buffer->GetFloats() != nullptr; }

// Vertices [0, count) copied to [count, 2 count).
void CopyFirstHalf(CVertexBuffer* buffer, int count)
{
    if (!HasStorage(buffer))
        return;
    float* values = buffer->GetFloats();
    // For 8 vertices of 3 components this is 24 floats, and the buffer must have room for 48.
    const unsigned long floats = static_cast<unsigned long>(count * buffer->GetComponents());
    qvMemCpy(values + floats, values, floats * sizeof(float));
}

void SetColour(CVertexBuffer* buffer, int vertex, const CColorf& color)
{
    if (!HasStorage(buffer) || buffer->GetComponents() < 4)
        return;
    float* values = buffer->GetFloats() + vertex * buffer->GetComponents();
    values[0] = color.r;
    values[1] = color.g;
    values[2] = color.b;
    values[3] = color.a;
}
} // namespace

// Reports a length of at least 1, so that loops which advance by it reach the end of the text even
// when a character cannot be decoded.
CUtf8StringHelper::SCharCode CFontUtil::Decode(const char* text)
{
    const CUtf8StringHelper::SCharCode c = CUtf8StringHelper::GetCharCode(text);
    return {c.code, c.length > 0 ? c.length : 1};
}

// Searches by halving, starting at 1. After a factor that fits the next is larger, after one that
// does not it is smaller, and the step halves each time: 1, then 0.5, then 0.75 or 0.25. With 8
// steps the last move is 1/128. The predicate should hold for all smaller factors once it holds
// for one.
float CFontUtil::FindFittingScale(int steps, const std::function<bool(float)>& fits)
{
    float f = 1.0f;
    float step = 1.0f;
    float best = 1.0f;
    bool fitted = false;
    for (int k = 0; k < steps; ++k)
    {
        if (k > 0)
        {
            step *= 0.5f;
            f = fitted ? f + step : f - step;
        }
        fitted = fits(f);
        if (fitted)
        {
            // Full size fits and nothing larger is tried; best already holds 1.
            if (k == 0)
                break;
            // Later trials stay above a factor that fitted, so the last one to fit is also the
            // largest.
            best = f;
        }
    }
    return best;
}

// Truncates towards zero and clamps at the ends of int, because converting a float outside that
// range is undefined in C++.
int CFontUtil::ToInt(float value)
{
    // NaN is the only value that differs from itself.
    if (value != value)
        return 0;
    // 2^31 is exact as a float; every float below it converts.
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

// Copies the highest set bit into all lower ones and adds 1: 5 becomes 7, then 8. The result is
// greater than n, so 8 gives 16 and 0 gives 1. From 2^31 on the sum wraps to 0.
unsigned int CFontUtil::NextPowerOfTwo(unsigned int n)
{
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return n + 1;
}

// Returns the amount to add to each y. A height of 80 gives -40 for centre and -80 for bottom. The
// visual centre ignores the height: a box from 10 to 50 gives -30, which puts its middle at 0.
float CFontUtil::AlignVertically(ETextVerticalAlignment alignment, const CAABB& box, float height)
{
    switch (alignment)
    {
    case TEXT_VERTICAL_ALIGNMENT_CENTER:
        return -0.5f * height;
    case TEXT_VERTICAL_ALIGNMENT_BOTTOM:
        return -height;
    case TEXT_VERTICAL_ALIGNMENT_VISUAL_CENTER:
        return -(box.minY + (box.maxY - box.minY) * 0.5f);
    default:
        return 0.0f;
    }
}

void CFontUtil::AlignVertically(CMeshData* mesh, ETextVerticalAlignment alignment, float height)
{
    if (mesh == nullptr || alignment == TEXT_VERTICAL_ALIGNMENT_TOP)
        return;
    // Only the visual centre depends on the drawn box; the others on the height alone.
    const CAABB box = alignment == TEXT_VERTICAL_ALIGNMENT_VISUAL_CENTER ? CAABB(mesh->UpdateBoundingBox()) : CAABB();
    const float offset = AlignVertically(alignment, box, height);
    CVertexBuffer* positions = mesh->GetVertexBuffer(CMeshData::mPositionsBufferName);
    if (offset == 0.0f || !HasStorage(positions) || positions->GetComponents() < 2)
        return;
    float* values = positions->GetFloats();
    const int components = positions->GetComponents();
    for (int v = 0; v < mesh->GetVertexCount(); ++v)
        values[v * components + 1] += offset;
}

// Doubles the quads: the first half becomes the shadow and the second half the text, so that in
// index order the text is drawn over it. The buffers must have room for twice the counts, which
// CBitmapFont::SetText reserves. Without colour values nothing happens, since the shadow could not
// get its own colour.
void CFontUtil::AddShadow(CMeshData* mesh, const CColorf& color, const Math::CVector3f& offset)
{
    if (mesh == nullptr || !HasStorage(mesh->GetVertexBuffer(CMeshData::mColorsBufferName)))
        return;
    mesh->SetIndexCount(2 * mesh->GetIndexCount());
    mesh->SetVertexCount(2 * mesh->GetVertexCount());
    const int half = mesh->GetVertexCount() / 2;
    const int halfIndices = mesh->GetIndexCount() / 2;
    CVertexBuffer* positions = mesh->GetVertexBuffer(CMeshData::mPositionsBufferName);
    CVertexBuffer* uvs = mesh->GetVertexBuffer(CMeshData::mUvsBufferName);
    CVertexBuffer* colours = mesh->GetVertexBuffer(CMeshData::mColorsBufferName);
    CVertexBuffer* colours2 = mesh->GetVertexBuffer(CMeshData::mColors2BufferName);
    // The copies must be made before the loop below moves and recolours the first half, or the
    // text would take on the shadow's offset and colour.
    CopyFirstHalf(positions, half);
    CopyFirstHalf(uvs, half);
    CopyFirstHalf(colours, half);
    CopyFirstHalf(colours2, half);
    for (int v = 0; v < half; ++v)
    {
        if (HasStorage(positions))
        {
            const int components = positions->GetComponents();
            float* p = positions->GetFloats() + v * components;
            p[0] += offset.x;
            if (components > 1)
                p[1] += offset.y;
            if (components > 2)
                p[2] += offset.z;
        }
        SetColour(colours, v, color);
        // The second colour is replaced as well, so that the shadow does not keep the outline
        // colour of the text.
        SetColour(colours2, v, color);
    }
    unsigned short* indices = mesh->GetIndices();
    if (indices == nullptr)
        return;
    // The second half repeats the triangles on the copied vertices: with 8 vertices per half,
    // index 5 becomes 13.
    for (int i = 0; i < halfIndices; ++i)
        indices[i + halfIndices] = static_cast<unsigned short>(indices[i] + half);
}

// Makes sure that the mesh has room for the given counts and just the colour buffers asked for.
// Data that already fits is kept along with its old contents, so the caller has to set the counts
// after writing. Otherwise new data takes its place, and buffers that were added to the old data
// are gone.
bool CFontUtil::PrepareMeshData(CMesh* mesh, int vertices, int indices, bool colours, bool secondColours)
{
    if (mesh == nullptr)
        return false;
    const SP<CMeshData>& data = mesh->GetData();
    if (data && data->GetVertexCapacity() >= vertices && data->GetIndexCapacity() >= indices &&
        HasStorage(data->GetVertexBuffer(CMeshData::mColorsBufferName)) == colours &&
        (data->GetVertexBuffer(CMeshData::mColors2BufferName) != nullptr) == secondColours)
        return true;
    CMeshData* fresh = new CMeshData(vertices, indices, true, CMeshData::RENDER_MODE_TRIANGLES, colours, false, 2);
    if (secondColours)
        fresh->AddVertexBuffer(CMeshData::mColors2BufferName, 4, CVertexBuffer::DATA_TYPE_FLOAT,
                               CVertexBuffer::CONTENT_TYPE_DATA, false);
    mesh->SetData(SP<CMeshData>(fresh));
    return true;
}

// An existing first slot is used as it is and needs no texture manager. The result is null without
// a material, or when a slot is needed and there is no manager to create its texture.
SP<CTexture> CFontUtil::GetOrCreateTextTexture(CMaterial* material, CTextureManager* textures)
{
    if (material == nullptr)
        return SP<CTexture>();
    if (material->textures.GetSize() == 0)
    {
        if (textures == nullptr)
            return SP<CTexture>();
        CMaterialTexture slot;
        slot.texture = textures->CreateTexture();
        slot.name = CStringId();
        slot.filters = CTextureFilters(TEXT_TEXTURE_FILTERS);
        material->textures.PushBack(slot);
    }
    return material->textures[0].texture;
}

// Colours the first four vertices only. It expects data that is not null and a buffer with four
// components per vertex.
void CFontUtil::ColourQuad(CMeshData* data, const CColorf& color)
{
    CVertexBuffer* colours = data->GetVertexBuffer(CMeshData::mColorsBufferName);
    if (colours == nullptr || colours->GetFloats() == nullptr)
        return;
    for (int v = 0; v < 4; ++v)
    {
        float* c = colours->GetFloats() + 4 * v;
        c[0] = color.r;
        c[1] = color.g;
        c[2] = color.b;
        c[3] = color.a;
    }
}

// The format takes one byte per pixel, so a 64 x 32 image needs 2048 bytes.
CImage CFontUtil::AlphaImage(unsigned char* pixels, int width, int height)
{
    CImage image;
    image.pixels = pixels;
    image.width = width;
    image.height = height;
    image.format = CImage::FORMAT_A8;
    image.standardDefinition = 1;
    return image;
}
