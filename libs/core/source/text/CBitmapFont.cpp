/*
 * Lays out text as textured quads in a mesh, using a table of glyphs keyed by character code.
 * Print sets up the object's first material and passes the text to SetText, which sizes the
 * buffers, scales the text if asked to, and then walks the characters. At the start of a line,
 * GetLineWidth decides how many glyphs the line takes and GetLineOffset turns its width into the
 * pen's start. Vertical alignment and shadow run last, because they need the total height and the
 * finished vertices.
 */
#include "core/text/CBitmapFont.h"

#include "core/math/CColorf.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/strings/CUtf8StringHelper.h"
#include "core/text/CFontUtil.h"
#include "core/text/SFontTextProperties.h"

const CStringId CBitmapFont::mTextScaleBufferName("TextScale");

namespace
{

void SetColour(float* values, int vertex, const CColorf& color)
{
    float* v = values + 4 * vertex;
    v[0] = color.r;
    v[1] = color.g;
    v[2] = color.b;
    v[3] = color.a;
}
} // namespace

CBitmapFont::CBitmapFont(SP<CTexture> texture, int base, int lineHeight, CDefaultShaderProgram* program,
                         const Math::CVector2f& scale, int characterSpacing, bool useSdf)
    : characters(HashFunction, 500, true)
    , texture(texture)
    , lineHeight(lineHeight)
    , base(base)
    , program(program)
    , scale(scale)
    , characterSpacing(characterSpacing)
    , useSdf(useSdf)
{
    // Line ends get an entry without width or advance, so that a lookup finds them while AddChar
    // has nothing to draw.
    SCharData lineEnd;
    lineEnd.width = 0;
    lineEnd.xAdvance = 0.0f;
    characters.Set(CFontUtil::CR, lineEnd);
    characters.Set(CFontUtil::LF, lineEnd);
}

void CBitmapFont::ReserveChars(int count)
{
    // The table only grows; a count that the present buckets already cover changes nothing.
    if (count > characters.GetBucketCount())
        characters.Reserve(count);
}

bool CBitmapFont::Print(CSceneObject* object, const char* text, const SFontTextProperties& properties)
{
    if (object == nullptr || object->GetNumMaterials() == 0)
        return false;
    CMaterial* material = object->GetMaterial(0);
    if (material->textures.GetSize() == 0)
    {
        CMaterialTexture slot;
        slot.texture = texture;
        slot.filters = CTextureFilters(CFontUtil::TEXT_TEXTURE_FILTERS);
        material->textures.PushBack(slot);
    }
    else
    {
        // An existing slot keeps its filters and only swaps the texture, which is enough for an
        // object to change to another font.
        material->textures[0].texture = texture;
    }
    material->program = program;
    // The result true says that the material was set. A null mesh or text makes SetText return
    // without a report.
    SetText(object->GetMesh(), properties, text);
    return true;
}

void CBitmapFont::SetText(CMesh* mesh, const SFontTextProperties& properties, const char* text) const
{
    if (mesh == nullptr || text == nullptr)
        return;
    // Spaces and line ends are counted although they draw no quad, so this is an upper bound. The
    // shadow needs twice the room because AddShadow doubles the quads in place: "Hi" with a shadow
    // gives n = 4, hence 16 vertices and 24 indices.
    int n = CUtf8StringHelper::CountNumCharacters(text);
    if (properties.shadow)
        n *= 2;
    // Room for one quad at least, so that an empty text still has buffers to draw from.
    if (n < 1)
        n = 1;
    CFontUtil::PrepareMeshData(mesh, 4 * n, 6 * n, properties.useColors, properties.outline);
    // Must be fetched after PrepareMeshData, which may have put a new CMeshData into the mesh. A
    // new one has no text scale buffer, hence the check that follows.
    CMeshData* data = mesh->GetData().Get();
    if (useSdf && data->GetVertexBuffer(mTextScaleBufferName) == nullptr)
        data->AddVertexBuffer(mTextScaleBufferName, 3, CVertexBuffer::DATA_TYPE_FLOAT,
                              CVertexBuffer::CONTENT_TYPE_DIRECTIONS, false);
    SetText(data, properties, text);
}

// Measures one line from text onwards and puts its number of glyphs in glyphCount. The line ends
// at a line feed, at the end of the text or before the glyph that would pass maxWidth, and in that
// last case goes back to the latest space. With advances of 10, no spacing and a maxWidth of 55,
// "abc defg" stops at the "e" (60), returns the 30 recorded at the space and counts 3 glyphs.
float CBitmapFont::GetLineWidth(const char* text, const SFontTextProperties& properties, int& glyphCount) const
{
    const float sx = properties.size.x * scale.x;
    float w = 0.0f;
    int c = 0;
    float breakWidth = 0.0f;
    int breakCount = 0;
    int i = 0;
    for (const char* p = text; p != nullptr && *p != '\0'; ++i)
    {
        const CUtf8StringHelper::SCharCode ch = CFontUtil::Decode(p);
        p += ch.length;
        if (ch.code == CFontUtil::CR)
            continue;
        if (ch.code == CFontUtil::LF)
        {
            breakWidth = w;
            breakCount = c;
            break;
        }
        const SCharData* glyph = characters.Get(static_cast<unsigned long>(ch.code));
        if (glyph == nullptr)
            continue;
        float advance = sx * glyph->xAdvance;
        // Spacing lies between glyphs, so the first gets none: three glyphs with advance 10 and
        // spacing 2 at scale 1 measure 34.
        if (w > 0.0f)
            advance += sx * static_cast<float>(characterSpacing);
        const float next = w + advance;
        // A maxWidth below 1 turns wrapping off. The test on i lets the first character through
        // even when it alone is too wide, so that the line is not left empty.
        if (properties.maxWidth >= 1 && next > static_cast<float>(properties.maxWidth) && i > 0)
            break;
        if (ch.code == CFontUtil::SPACE)
        {
            breakWidth = w;
            breakCount = c;
        }
        // Here p already points past the character, so this is the end of the text. Recording the
        // whole line as the break keeps the code below from going back to an earlier space.
        if (*p == '\0')
        {
            breakWidth = next;
            breakCount = c + 1;
        }
        ++c;
        w = next;
    }
    // Without a recorded break, as in one word longer than the limit, the line is cut inside the
    // word. A space at the very start records a width of 0 and does not count as a break.
    if (breakWidth > 0.0f)
    {
        glyphCount = breakCount;
        return breakWidth;
    }
    glyphCount = c;
    return w;
}

float CBitmapFont::GetLineOffset(const char* text, const SFontTextProperties& properties, int& glyphCount) const
{
    const float w = GetLineWidth(text, properties, glyphCount);
    switch (properties.alignment)
    {
    case SFontTextProperties::ALIGNMENT_CENTER:
        return properties.pivot.x - static_cast<float>(CFontUtil::ToInt(w) / 2);
    case SFontTextProperties::ALIGNMENT_RIGHT:
        return properties.pivot.x - w;
    default:
        // Left-aligned lines start at 0 whatever the pivot.
        return 0.0f;
    }
}

// Looks up the buffers once per mesh, so that SetText need not search them by name for each glyph.
// A null pointer tells AddChar to leave that attribute out. The pointers are borrowed and must not
// outlive the mesh's buffers.
CBitmapFont::SQuadTargets::SQuadTargets(CMeshData* mesh)
    : positions(nullptr)
    , positionComponents(0)
    , uvs(nullptr)
    , uvComponents(0)
    , colours(nullptr)
    , colours2(nullptr)
    , indices(mesh->GetIndices())
    , vertexCapacity(mesh->GetVertexCapacity())
    , indexCapacity(mesh->GetIndexCapacity())
{
    if (CVertexBuffer* buffer = mesh->GetVertexBuffer(CMeshData::mPositionsBufferName))
    {
        positions = buffer->GetFloats();
        positionComponents = buffer->GetComponents();
    }
    if (CVertexBuffer* buffer = mesh->GetVertexBuffer(CMeshData::mUvsBufferName))
    {
        // AddChar writes two values per vertex, so a buffer with fewer components is treated as
        // absent.
        uvs = buffer->GetComponents() >= 2 ? buffer->GetFloats() : nullptr;
        uvComponents = buffer->GetComponents();
    }
    CVertexBuffer* buffer = mesh->GetVertexBuffer(CMeshData::mColorsBufferName);
    // Exactly four components are required because SetColour steps through the values in fours.
    colours = buffer != nullptr && buffer->GetComponents() == 4 ? buffer->GetFloats() : nullptr;
    buffer = mesh->GetVertexBuffer(CMeshData::mColors2BufferName);
    colours2 = buffer != nullptr && buffer->GetComponents() == 4 ? buffer->GetFloats() : nullptr;
}

// For a single glyph. It collects the targets on each call, so a loop over many glyphs does better
// with the other overload.
bool CBitmapFont::AddChar(CMeshData* mesh, const SCharData& glyph, int quad, const Math::CVector2f& pen,
                          const Math::CVector2f& textScale, const CColorf& topColor, const CColorf& bottomColor,
                          bool outline, const CColorf& outlineColor) const
{
    if (mesh == nullptr)
        return false;
    SQuadTargets targets(mesh);
    return AddChar(targets, glyph, quad, pen, textScale, topColor, bottomColor, outline, outlineColor);
}

// Writes a glyph into the slot numbered quad and returns false, with nothing written, if the glyph
// has no area or the slot does not fit. Slot 2 takes vertices 8 to 11 and indices 12 to 17, so it
// needs capacities of at least 12 and 18.
bool CBitmapFont::AddChar(SQuadTargets& targets, const SCharData& glyph, int quad, const Math::CVector2f& pen,
                          const Math::CVector2f& textScale, const CColorf& topColor, const CColorf& bottomColor,
                          bool outline, const CColorf& outlineColor) const
{
    if (glyph.width <= 0 || glyph.bottom - glyph.top <= 0.0f)
        return false;
    const int first = 4 * quad;
    if (first + 4 > targets.vertexCapacity || 6 * quad + 6 > targets.indexCapacity)
        return false;
    const float x0 = pen.x + glyph.xOffset * textScale.x;
    const float x1 = x0 + static_cast<float>(glyph.width) * textScale.x;
    const float y0 = pen.y + glyph.top * textScale.y;
    const float y1 = pen.y + glyph.bottom * textScale.y;
    // Top left, bottom left, top right, bottom right.
    const float xs[4] = {x0, x0, x1, x1};
    const float ys[4] = {y0, y1, y0, y1};
    const float us[4] = {glyph.uLeft, glyph.uLeft, glyph.uRight, glyph.uRight};
    const float vs[4] = {glyph.vTop, glyph.vBottom, glyph.vTop, glyph.vBottom};

    if (targets.positions != nullptr)
    {
        const int components = targets.positionComponents;
        for (int v = 0; v < 4; ++v)
        {
            float* p = targets.positions + (first + v) * components;
            p[0] = xs[v];
            if (components > 1)
                p[1] = ys[v];
            if (components > 2)
                p[2] = 0.0f;
        }
    }
    if (targets.uvs != nullptr)
    {
        for (int v = 0; v < 4; ++v)
        {
            float* t = targets.uvs + (first + v) * targets.uvComponents;
            t[0] = us[v];
            t[1] = vs[v];
        }
    }
    if (targets.colours != nullptr)
    {
        // Even corners are the top ones and odd corners the bottom ones, which makes the gradient
        // run from top to bottom.
        SetColour(targets.colours, first, topColor);
        SetColour(targets.colours, first + 1, bottomColor);
        SetColour(targets.colours, first + 2, topColor);
        SetColour(targets.colours, first + 3, bottomColor);
    }
    if (outline && targets.colours2 != nullptr)
    {
        for (int v = 0; v < 4; ++v)
            SetColour(targets.colours2, first + v, outlineColor);
    }
    if (targets.indices != nullptr)
    {
        // Two triangles that share the diagonal from bottom left to top right, both wound the same
        // way.
        static const unsigned short order[6] = {0, 1, 2, 1, 3, 2};
        for (int i = 0; i < 6; ++i)
            targets.indices[6 * quad + i] = static_cast<unsigned short>(first + order[i]);
    }
    return true;
}

void CBitmapFont::SetText(CMeshData* mesh, const SFontTextProperties& properties, const char* text) const
{
    if (mesh == nullptr || text == nullptr)
        return;
    // A copy, so that ScaleToFit can change the size without touching the caller's properties.
    SFontTextProperties p = properties;
    // A negative maxHeight means no limit, so there is nothing to fit to.
    if (p.maxHeight >= 0 && p.overflowBehaviour == SFontTextProperties::OVERFLOW_FIT)
        ScaleToFit(p, text);
    const Math::CVector2f textScale(p.size.x * scale.x, p.size.y * scale.y);
    const float spacing = static_cast<float>(characterSpacing);
    const float lineAdvance = static_cast<float>(lineHeight) * textScale.y;
    const CColorf& bottomColor = p.gradient ? p.gradientColor : p.color;

    int lineLimit = 0;
    // The first line starts base units, scaled, above the pivot: base 20 at scale 0.5 with the
    // pivot at 100 gives 90. GetLineOffset also fills lineLimit, which the loop needs before its
    // first character.
    Math::CVector2f pen(GetLineOffset(text, p, lineLimit), p.pivot.y - static_cast<float>(base) * textScale.y);
    float height = 0.0f;
    int quads = 0;
    int lineGlyphs = 0;
    SQuadTargets targets(mesh);
    for (const char* at = text; *at != '\0';)
    {
        const CUtf8StringHelper::SCharCode ch = CFontUtil::Decode(at);
        const char* following = at + ch.length;
        if (ch.code == CFontUtil::CR)
        {
            at = following;
            continue;
        }
        const SCharData* glyph = characters.Get(static_cast<unsigned long>(ch.code));
        // The limit from GetLineWidth counts just the characters that have a glyph and leaves out
        // carriage returns. lineGlyphs follows the same rule, otherwise lines would break at the
        // wrong place.
        if (ch.code == CFontUtil::LF || (lineGlyphs >= lineLimit && glyph != nullptr))
        {
            // A line end or a space at the break is dropped; any other character opens the next line.
            const bool dropped = ch.code == CFontUtil::LF || ch.code == CFontUtil::SPACE;
            // A dropped character is not part of the next line, so measuring starts after it. A
            // kept one has not been placed yet, so measuring starts at it and the code below
            // places it.
            pen.x = GetLineOffset(dropped ? following : at, p, lineLimit);
            pen.y += lineAdvance;
            height += lineAdvance;
            // A line is laid out if its top lies above the limit: with a maxHeight of 100 and an
            // advance of 40, lines start at 0, 40 and 80, and the one at 120 ends the text.
            if (p.maxHeight >= 0 && height >= static_cast<float>(p.maxHeight))
                break;
            lineGlyphs = 0;
            if (dropped)
            {
                at = following;
                continue;
            }
        }
        at = following;
        if (glyph == nullptr)
            continue;
        const float advance = textScale.x * (glyph->xAdvance + spacing);
        if (ch.code == CFontUtil::SPACE)
        {
            // A space moves the pen without using up a quad.
            pen.x += advance;
            ++lineGlyphs;
            continue;
        }
        if (AddChar(targets, *glyph, quads, pen, textScale, p.color, bottomColor, p.outline, p.outlineColor))
        {
            pen.x += advance;
            // Advances only after a successful write, so the quads lie without gaps and the counts
            // set below cover just what was written.
            ++quads;
        }
        // Counted even when no quad was written, because GetLineWidth counted this character too.
        ++lineGlyphs;
    }

    // The counts have to be set before the passes below, which loop up to the mesh's vertex count.
    mesh->SetIndexCount(6 * quads);
    mesh->SetVertexCount(4 * quads);
    CFontUtil::AlignVertically(mesh, static_cast<ETextVerticalAlignment>(properties.verticalAlignment), height);
    // Comes after the alignment, so that the shadow is offset from the final positions, and before
    // the text scale loop, so that the loop reaches the added vertices.
    if (properties.shadow)
        CFontUtil::AddShadow(mesh, properties.shadowColor, properties.shadowOffset);
    CVertexBuffer* textScaleBuffer = mesh->GetVertexBuffer(mTextScaleBufferName);
    if (textScaleBuffer != nullptr && textScaleBuffer->GetFloats() != nullptr && textScaleBuffer->GetComponents() == 3)
    {
        float* values = textScaleBuffer->GetFloats();
        for (int v = 0; v < mesh->GetVertexCount(); ++v)
        {
            // Each vertex gets the same scale, taken after any fitting.
            values[3 * v] = textScale.x;
            values[3 * v + 1] = textScale.y;
            values[3 * v + 2] = 1.0f;
        }
    }
    mesh->UpdateBoundingBox();
}

void CBitmapFont::ScaleToFit(SFontTextProperties& properties, const char* text) const
{
    if (text == nullptr)
        return;
    const Math::CVector2f size0 = properties.size;
    SFontTextProperties trial = properties;
    const float best = CFontUtil::FindFittingScale(
        8,
        [&](float f)
        {
            // Starts from the original size each time, so that the factors of successive trials do
            // not multiply up.
            trial.size = size0 * f;
            const float lineAdvance = static_cast<float>(lineHeight) * trial.size.y * scale.y;
            // The first line counts from the start; each break adds another.
            float total = lineAdvance;
            int lineLimit = 0;
            GetLineWidth(text, trial, lineLimit);
            int lineGlyphs = 0;
            for (const char* at = text; *at != '\0';)
            {
                const CUtf8StringHelper::SCharCode ch = CFontUtil::Decode(at);
                at += ch.length;
                if (ch.code == CFontUtil::CR)
                    continue;
                const SCharData* glyph = characters.Get(static_cast<unsigned long>(ch.code));
                if (ch.code == CFontUtil::LF || (lineGlyphs >= lineLimit && glyph != nullptr))
                {
                    // The next line is measured from the following character, also inside a word.
                    GetLineWidth(at, trial, lineLimit);
                    lineGlyphs = 0;
                    total += lineAdvance;
                    if (properties.maxHeight >= 0 && total >= static_cast<float>(properties.maxHeight))
                        return false;
                    continue;
                }
                if (glyph != nullptr)
                    ++lineGlyphs;
            }
            return true;
        });
    properties.size = size0 * best;
}
