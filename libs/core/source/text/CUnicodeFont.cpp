/*
 * Draws a text by laying its glyphs out in one alpha texture and showing that texture on a quad,
 * with FreeType's caches supplying the glyph bitmaps. Print scales the properties and hands them
 * to GenerateText, which may shrink the text to fit, walks it into a CPU buffer, regrows the
 * texture while the text does not fit, uploads it and builds the mesh. Measuring, drawing and
 * fitting share Walk, so they break lines by the same rules. The font file is opened by the first
 * lookup; if that fails, usable turns false and later lookups give up at once.
 */
#include "core/text/CUnicodeFont.h"

#include "core/base/CLog.h"
#include "core/image/CImage.h"
#include "core/io/CFile.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/sceneloading/CQuadFactory.h"
#include "core/strings/CUtf8StringHelper.h"
#include "core/strings/qvString.h"
#include "core/text/CFontUtil.h"
#include "core/text/SFontTextProperties.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include <unordered_map>

namespace
{

int Width(const CAABB& box) { return CFontUtil::ToInt(box.maxX - box.minX); }
int Height(const CAABB& box) { return CFontUtil::ToInt(box.maxY - box.minY); }
} // namespace

// The FreeType state of one font. Its own address serves as the face id in the cache manager, so
// it has to stay in place for as long as the manager lives.
struct CUnicodeFont::SFreeType
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // FreeType keeps a pointer to the stream while the face is open, so the record lives here and
    // not on the stack of FaceRequester.
    FT_StreamRec stream = {};
    FT_Open_Args arguments = {};
    FTC_Manager manager = nullptr;
    FTC_SBitCache cache = nullptr;
    // Set once the library, the manager and the bitmap cache all exist; the lookups refuse to run
    // before that.
    bool ready = false;
    // Per glyph and size, whether its bitmap would be too big for the glyph cache; the cache
    // renders a glyph before it refuses it, and a damaged face can scale an outline to tens of
    // thousands of pixels. Keyed by glyph index, pixel width and pixel height.
    std::unordered_map<unsigned long long, bool> oversized;

    // The face at a size in pixels, as the cache manager looks sizes up.
    static FTC_ScalerRec Scaler(SFreeType* freeType, int pixelWidth, int pixelHeight)
    {
        FTC_ScalerRec scaler = {};
        scaler.face_id = static_cast<FTC_FaceID>(freeType);
        scaler.width = static_cast<FT_UInt>(pixelWidth);
        scaler.height = static_cast<FT_UInt>(pixelHeight);
        // With this set, width and height are whole pixels; otherwise the cache would read them as
        // 1/64 points.
        scaler.pixel = 1;
        return scaler;
    }

    // FreeType also calls this with a count of 0 just to seek, and then a nonzero result means an
    // error. For a real read the result is the number of bytes, so a failure is 1 in the first
    // case and 0 in the second. Offsets above 0x7FFFFFFF are refused because Seek takes an int.
    static unsigned long StreamRead(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
    {
        CFile* file = static_cast<CFile*>(stream->descriptor.pointer);
        if (file == nullptr || offset > 0x7FFFFFFFul || !file->Seek(static_cast<int>(offset)))
            return count == 0 ? 1 : 0;
        if (count == 0)
            return 0;
        const int read = file->Read(buffer, static_cast<unsigned int>(count));
        // A negative result would turn into a huge count when cast to unsigned, so it is reported
        // as nothing read.
        return read > 0 ? static_cast<unsigned long>(read) : 0;
    }

    // Closes the file but keeps the CFile object, which FaceRequester opens again if the manager
    // asks for the face later.
    static void StreamClose(FT_Stream stream)
    {
        CFile* file = static_cast<CFile*>(stream->descriptor.pointer);
        if (file != nullptr)
            file->Close();
    }

    // The cache manager calls this when it needs the face: at the first lookup, and again if it
    // has dropped the face meanwhile. The CFile is created the first time and reopened afterwards.
    // A nonzero result makes the lookup that asked for the face fail.
    static FT_Error FaceRequester(FTC_FaceID, FT_Library library, FT_Pointer requestData, FT_Face* face)
    {
        CUnicodeFont* font = static_cast<CUnicodeFont*>(requestData);
        SFreeType* ft = font->freeType;
        if (font->file == nullptr)
            font->file = new CFile(font->path.Get(), CFile::FILE_MODE_READ, true);
        else if (!font->file->IsOpen())
            font->file->Open(font->path.Get(), true);
        if (!font->file->IsOpen() || font->file->GetSize() <= 0)
            return 1;
        // The record is reset for each opening, so no position or state from an earlier face
        // carries over.
        ft->stream = FT_StreamRec();
        ft->stream.base = nullptr;
        ft->stream.size = static_cast<unsigned long>(font->file->GetSize());
        ft->stream.pos = 0;
        ft->stream.descriptor.pointer = font->file;
        ft->stream.read = StreamRead;
        ft->stream.close = StreamClose;
        ft->arguments = FT_Open_Args();
        ft->arguments.flags = FT_OPEN_STREAM;
        ft->arguments.stream = &ft->stream;
        ft->face = nullptr;
        const FT_Error error = FT_Open_Face(library, &ft->arguments, 0, &ft->face);
        if (error != 0)
        {
            // NoteUnopened takes a null face to mean that the font did not open, so no stale
            // pointer may remain after a failure.
            ft->face = nullptr;
            return error;
        }
        *face = ft->face;
        return 0;
    }
};

// A glyph as the cache holds it, in pixels. The bits belong to the cache and may go away with a
// later lookup, so a visitor has to use them during its Glyph call and not keep them.
struct CUnicodeFont::SGlyph
{
    int width;
    int height;
    int left;
    int top;
    int advance;
    // Bytes from one row to the next, which can be more than the row's pixels need.
    int pitch;
    bool mono;
    // Null for a glyph without a bitmap (a space): it advances and draws nothing.
    const unsigned char* bits;
};

// Receives the layout from Walk. LineStart comes once for the first line and once for each line
// begun after a break, with that line's measured width; the x it returns is passed to the Glyph
// calls of that line.
class CUnicodeFont::IWalkVisitor
{
public:
    virtual ~IWalkVisitor() {}
    // The x of a line of that width.
    virtual int LineStart(int width) = 0;
    // False stops the walk.
    virtual bool Glyph(int x0, int penX, int penY, const SGlyph& glyph) = 0;
};

// Sets up FreeType but does not touch the font file, so a wrong path shows up only at the first
// lookup. If a step fails, the font stays constructed with usable false and the destructor
// releases what was made.
CUnicodeFont::CUnicodeFont(CTextureManager* textures, const char* path, CDefaultShaderProgram* program,
                           const Math::CVector2f& scale, const Math::CVector2f& offset, float lineHeight,
                           int cacheBytes)
    : path(path)
    , textures(textures)
    , file(nullptr)
    , buffer(nullptr)
    , bufferSize(0)
    , freeType(new SFreeType())
    , scale(scale)
    , offset(offset)
    , program(program)
    , lineHeight(lineHeight)
    , usable(true)
{
    // The steps depend on each other in this order, and the first failure skips the rest. A
    // cacheBytes of 0 or less passes 0, which makes FreeType use its default cache size.
    if (FT_Init_FreeType(&freeType->library) != 0 ||
        FTC_Manager_New(freeType->library, 0, 0, static_cast<FT_ULong>(cacheBytes > 0 ? cacheBytes : 0),
                        SFreeType::FaceRequester, this, &freeType->manager) != 0 ||
        FTC_SBitCache_New(freeType->manager, &freeType->cache) != 0)
    {
        CLog::Error("Unicode font %s: FreeType could not be initialised; its texts draw nothing",
                    path != nullptr ? path : "(null)");
        usable = false;
        return;
    }
    freeType->ready = true;
}

CUnicodeFont::~CUnicodeFont()
{
    // The manager closes the face it opened, which closes the stream and the file.
    if (freeType->manager != nullptr)
        FTC_Manager_Done(freeType->manager);
    if (freeType->library != nullptr)
        FT_Done_FreeType(freeType->library);
    // Freed after the two calls above because closing the face still uses the stream stored here
    // and the CFile deleted next.
    delete freeType;
    delete file;
    delete[] buffer;
}

// Gives the face's ascender and line height in whole pixels for a size. On failure it returns
// false and leaves both outputs as they were, so callers set them to 0 first.
bool CUnicodeFont::LookupMetrics(int pixelWidth, int pixelHeight, int& ascender, int& faceLineHeight)
{
    if (!usable || !freeType->ready || pixelWidth < 1 || pixelHeight < 1)
        return false;
    FTC_ScalerRec scaler = SFreeType::Scaler(freeType, pixelWidth, pixelHeight);
    FT_Size size = nullptr;
    if (FTC_Manager_LookupSize(freeType->manager, &scaler, &size) != 0 || size == nullptr)
    {
        NoteUnopened();
        return false;
    }
    // FreeType states these in 1/64 pixel. The shift drops the fraction: 1000 is 15.625 pixels and
    // becomes 15.
    ascender = static_cast<int>(size->metrics.ascender >> 6);
    faceLineHeight = static_cast<int>(size->metrics.height >> 6);
    return true;
}

// Fills glyph with the metrics and bitmap of a character. False means that nothing is known about
// it, and both GetLineWidth and Walk then give it no advance. True with null bits means that it
// takes its advance but draws nothing.
bool CUnicodeFont::LookupGlyph(int code, int pixelWidth, int pixelHeight, SGlyph& glyph)
{
    if (!usable || !freeType->ready || pixelWidth < 1 || pixelHeight < 1)
        return false;
    FT_Face face = nullptr;
    const FTC_FaceID id = static_cast<FTC_FaceID>(freeType);
    if (FTC_Manager_LookupFace(freeType->manager, id, &face) != 0 || face == nullptr)
    {
        // Known once: a fitted print measures every glyph at several sizes.
        NoteUnopened();
        return false;
    }
    // A character the face lacks is drawn as its glyph 0.
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    if (IsOversized(index, pixelWidth, pixelHeight))
    {
        // All fields become zero, so an oversized glyph takes no room and draws nothing, while the
        // rest of the text goes on.
        glyph = SGlyph();
        return true;
    }
    FTC_ImageTypeRec type = {};
    type.face_id = id;
    type.width = static_cast<FT_UInt>(pixelWidth);
    type.height = static_cast<FT_UInt>(pixelHeight);
    // IsOversized loads with the same flag. With different hinting the box checked there might not
    // match the bitmap rendered here.
    type.flags = FT_LOAD_NO_HINTING;
    FTC_SBit sbit = nullptr;
    if (FTC_SBitCache_Lookup(freeType->cache, &type, index, &sbit, nullptr) != 0 || sbit == nullptr)
        return false;
    glyph.width = sbit->width;
    glyph.height = sbit->height;
    glyph.left = sbit->left;
    glyph.top = sbit->top;
    glyph.advance = sbit->xadvance;
    glyph.pitch = sbit->pitch;
    glyph.mono = sbit->format == FT_PIXEL_MODE_MONO;
    glyph.bits = sbit->buffer;
    // A mono bitmap packs eight pixels into a byte, so a width of 10 needs (10 + 7) / 8 = 2 bytes.
    // A grey one needs a byte per pixel.
    const int rowBytes = glyph.mono ? (glyph.width + 7) / 8 : glyph.width;
    const bool drawable = sbit->format == FT_PIXEL_MODE_GRAY || glyph.mono;
    // A format the raster loop cannot read, or a pitch too short for a row, loses its bits but
    // keeps its metrics, so the layout does not change. A negative pitch is caught here as well.
    if (glyph.bits != nullptr && (!drawable || glyph.pitch < rowBytes))
        glyph.bits = nullptr;
    return true;
}

// Called after a failed lookup to tell a font that never opened from a failure of one size. Only
// the former turns the font off, and since usable is then false, the message is logged once.
void CUnicodeFont::NoteUnopened()
{
    if (freeType->face != nullptr || !usable)
        return;
    CLog::Error("Unicode font %s could not be opened; its texts draw nothing", path.Get());
    usable = false;
}

// Answers from the oversized map when it can, and otherwise loads the glyph unrendered to measure
// it. The answer is stored even when the load fails, as not oversized.
bool CUnicodeFont::IsOversized(unsigned int index, int pixelWidth, int pixelHeight)
{
    // The glyph cache keeps bitmaps up to this side and drops larger ones after rendering them.
    const long LARGEST_SIDE = 255;
    // The key below has 16 bits for each side. A larger side would spill into the neighbouring
    // field and could match the entry of another glyph.
    if (pixelWidth > 0xFFFF || pixelHeight > 0xFFFF)
        return true;
    const unsigned long long key = static_cast<unsigned long long>(index) << 32 |
                                   static_cast<unsigned long long>(pixelWidth) << 16 |
                                   static_cast<unsigned long long>(pixelHeight);
    const auto known = freeType->oversized.find(key);
    if (known != freeType->oversized.end())
        return known->second;
    FTC_ScalerRec scaler = SFreeType::Scaler(freeType, pixelWidth, pixelHeight);
    FT_Size size = nullptr;
    // Loaded without rendering: the outline's scaled box is its bitmap's size. A glyph that
    // does not load is left to the cache, which fails it the same way.
    bool oversized = false;
    if (FTC_Manager_LookupSize(freeType->manager, &scaler, &size) == 0 && size != nullptr &&
        FT_Load_Glyph(size->face, index, FT_LOAD_NO_HINTING) == 0)
    {
        const FT_Glyph_Metrics& metrics = size->face->glyph->metrics;
        // The metrics are in 1/64 pixel and the division drops the fraction: 16383 gives 255 and
        // passes, 16384 gives 256 and is oversized.
        oversized = metrics.width / 64 > LARGEST_SIDE || metrics.height / 64 > LARGEST_SIDE;
    }
    // Keeps the map from growing without limit. Clearing it loses nothing but time, since an
    // answer can be measured again.
    if (freeType->oversized.size() >= 4096)
        freeType->oversized.clear();
    freeType->oversized[key] = oversized;
    return oversized;
}

// The step from one line to the next for a pixel height, or -1 if the font cannot be used. Heights
// below 1 are looked up as 1, while the product below still uses the height as given.
int CUnicodeFont::GetLineAdvance(int pixelHeight)
{
    int ascender = 0;
    int faceLineHeight = 0;
    if (!LookupMetrics(pixelHeight > 0 ? pixelHeight : 1, pixelHeight > 0 ? pixelHeight : 1, ascender, faceLineHeight))
        return -1;
    // lineHeight is a factor of the pixel height: 1.25 at 20 pixels gives 25. A product that
    // converts to -1 selects the face's own line height instead.
    const int advance = CFontUtil::ToInt(lineHeight * static_cast<float>(pixelHeight));
    return advance == -1 ? faceLineHeight : advance;
}

// Applies the font's own scale and offset to a copy of the properties.
SFontTextProperties CUnicodeFont::ScaleAndOffsetProperties(const SFontTextProperties& properties) const
{
    SFontTextProperties result = properties;
    result.size.x = properties.size.x * scale.x;
    result.size.y = properties.size.y * scale.y;
    // The offset is a fraction of the scaled size, so the size has to be computed first. A size of
    // 20 with scale 1.5 becomes 30, and an offset of 0.1 then moves the pivot by 3.
    result.pivot.x = properties.pivot.x + result.size.x * offset.x;
    result.pivot.y = properties.pivot.y + result.size.y * offset.y;
    return result;
}

// Returns false when the object is missing or has no material. True does not promise visible text:
// GenerateText has no result, and a font that did not open gives an empty mesh.
bool CUnicodeFont::Print(CSceneObject* object, const char* text, const SFontTextProperties& properties)
{
    if (object == nullptr || object->GetNumMaterials() == 0)
        return false;
    CMaterial* material = object->GetMaterial(0);
    SP<CTexture> texture = CFontUtil::GetOrCreateTextTexture(material, textures);
    material->program = program;
    GenerateText(object->GetMesh(), texture, ScaleAndOffsetProperties(properties), text);
    return true;
}

// The width of the line that begins at text, ending at a line feed, at the end of the text or at
// the last space before maxWidth. With maxWidth 50 and 10 pixels per character, "ab cd ef" reaches
// 40 after "c"; "d" would make 50, so the result is 20, the width of "ab". A word with no space
// before it is cut where it stops fitting.
int CUnicodeFont::GetLineWidth(const char* text, const SFontTextProperties& properties)
{
    const int pixelWidth = CFontUtil::ToInt(properties.size.x);
    const int pixelHeight = CFontUtil::ToInt(properties.size.y);
    int w = 0;
    int breakWidth = 0;
    for (const char* at = text; at != nullptr && *at != '\0';)
    {
        const CUtf8StringHelper::SCharCode ch = CFontUtil::Decode(at);
        at += ch.length;
        if (ch.code == CFontUtil::CR)
            continue;
        if (ch.code == CFontUtil::LF)
        {
            breakWidth = w;
            break;
        }
        SGlyph glyph;
        const int advance = LookupGlyph(ch.code, pixelWidth, pixelHeight, glyph) ? glyph.advance : 0;
        // A line has to stay below maxWidth, not just reach it: at 50, four characters of 10 fit
        // and the fifth does not. A maxWidth of -1 means no limit.
        if (properties.maxWidth != -1 && w + advance >= properties.maxWidth)
            break;
        // The width is noted before the space is added, so a line that breaks here does not count
        // its trailing space when it is aligned.
        if (ch.code == CFontUtil::SPACE)
            breakWidth = w;
        w += advance;
        if (*at == '\0')
            breakWidth = w;
    }
    return breakWidth > 0 ? breakWidth : w;
}

// Lays the text out line by line and reports it to the visitor. The result is the y of the last
// line reached: 0 for one line, and at least maxHeight when that limit stopped the walk. The text
// must not be null, as the loop reads it directly.
int CUnicodeFont::Walk(const char* text, const SFontTextProperties& properties, int lineAdvance, IWalkVisitor& visitor)
{
    const int pixelWidth = CFontUtil::ToInt(properties.size.x);
    const int pixelHeight = CFontUtil::ToInt(properties.size.y);
    int width = GetLineWidth(text, properties);
    int x0 = visitor.LineStart(width);
    int penX = 0;
    int penY = 0;
    // Every line takes one character at least, so a character wider than the line (or of no
    // advance) cannot break the line again and again.
    bool lineStart = true;
    for (const char* at = text; *at != '\0';)
    {
        const CUtf8StringHelper::SCharCode ch = CFontUtil::Decode(at);
        const char* following = at + ch.length;
        if (ch.code == CFontUtil::CR)
        {
            at = following;
            continue;
        }
        // The exact comparison works because penX adds up the same advances, in the same order, as
        // GetLineWidth did. Any change to how one of them counts a glyph has to be made in the
        // other too, or lines stop breaking. A line feed that falls right at the width breaks just
        // once.
        if (ch.code == CFontUtil::LF || (!lineStart && penX == width))
        {
            penY += lineAdvance;
            // A negative maxHeight means no limit. Otherwise a line that would start at or below
            // the limit is left out, together with all text after it.
            if (properties.maxHeight >= 0 && penY >= properties.maxHeight)
                break;
            // The line feed or the space at the break is used up, so the next line does not begin
            // with it. When a word is cut, the character belongs to the new line and goes on to be
            // drawn below.
            const bool dropped = ch.code == CFontUtil::LF || ch.code == CFontUtil::SPACE;
            width = GetLineWidth(dropped ? following : at, properties);
            x0 = visitor.LineStart(width);
            penX = 0;
            lineStart = true;
            if (dropped)
            {
                at = following;
                continue;
            }
        }
        SGlyph glyph;
        if (LookupGlyph(ch.code, pixelWidth, pixelHeight, glyph))
        {
            if (!visitor.Glyph(x0, penX, penY, glyph))
                break;
            penX += glyph.advance;
        }
        lineStart = false;
        at = following;
    }
    return penY;
}

// The buffer only grows, and its old contents are lost when it does. Each caller clears the part
// it uses afterwards.
void CUnicodeFont::EnsureBufferSize(int bytes)
{
    if (bytes <= bufferSize)
        return;
    delete[] buffer;
    buffer = new unsigned char[static_cast<size_t>(bytes)];
    bufferSize = bytes;
}

namespace
{
// The x in the texture at which a line starts, leaving one free pixel at the left or right edge.
// In a texture 128 wide, a line of 50 starts at 1, at 128 - 50 - 1 = 77 or at 64 - 25 = 39 for
// left, right and centre.
int AlignedLineStart(int alignment, int textureWidth, int width)
{
    switch (alignment)
    {
    case SFontTextProperties::ALIGNMENT_LEFT:
        return 1;
    case SFontTextProperties::ALIGNMENT_RIGHT:
        return textureWidth - width - 1;
    case SFontTextProperties::ALIGNMENT_CENTER:
        return textureWidth / 2 - width / 2;
    default:
        return 0;
    }
}
} // namespace

// Sizes the texture for the text and uploads it cleared; the glyphs are drawn later by
// GenerateText. GenerateText passes the minimum sides when an earlier size proved too small.
void CUnicodeFont::GenerateTexture(const char* text, const SFontTextProperties& properties, SP<CTexture> texture,
                                   int minWidth, int minHeight)
{
    if (!texture)
        return;
    int ascender = 0;
    int faceLineHeight = 0;
    const int pixelHeight = CFontUtil::ToInt(properties.size.y);
    // The result is not needed: if the lookup fails, the ascender stays 0, the walk meets no
    // glyphs and the minimum sides decide.
    LookupMetrics(CFontUtil::ToInt(properties.size.x), pixelHeight, ascender, faceLineHeight);

    // Collects the box around the text. The texture's width is not known yet, so lines are placed
    // around x 0 instead, and right-aligned ones lie at negative x. Only the box's extent is used
    // afterwards.
    class CMeasure : public IWalkVisitor
    {
    public:
        CMeasure(int alignment, int ascender) : alignment(alignment), ascender(ascender), box(0, 0, 0, 0) {}
        int LineStart(int width) override
        {
            int x0 = 0;
            if (alignment == SFontTextProperties::ALIGNMENT_LEFT)
                x0 = 1;
            else if (alignment == SFontTextProperties::ALIGNMENT_RIGHT)
                x0 = -width - 1;
            else if (alignment == SFontTextProperties::ALIGNMENT_CENTER)
                x0 = -(width / 2);
            box.Expand(Math::CVector2f(static_cast<float>(x0), 0.0f));
            return x0;
        }
        bool Glyph(int x0, int penX, int penY, const SGlyph& glyph) override
        {
            // The bottom comes out lower than the one CRaster computes by the ascender minus the
            // glyph's top. With ascender 20, top 15 and height 15 it is 25 here and 20 there, so
            // the height is a generous estimate.
            box.Expand(Math::CVector2f(static_cast<float>(x0 + penX + glyph.left + glyph.width),
                                       static_cast<float>(penY + glyph.height - 2 * glyph.top + 2 * ascender)));
            return true;
        }

        int alignment;
        int ascender;
        CAABB box;
    };
    CMeasure measure(properties.alignment, ascender);
    int lineAdvance = CFontUtil::ToInt(lineHeight * static_cast<float>(pixelHeight));
    if (lineAdvance == -1)
        lineAdvance = faceLineHeight;
    Walk(text != nullptr ? text : "", properties, lineAdvance, measure);
    // The same two pixels that CRaster demands when it tests whether the text fits.
    measure.box.maxX += 2.0f;
    measure.box.maxY += 2.0f;

    // A texture that already has enough room keeps its size, so a shorter text does not shrink it.
    // One without a name has no storage yet and counts as 0.
    int width = texture->GetName() != 0 ? static_cast<int>(texture->GetWidth()) : 0;
    int height = texture->GetName() != 0 ? static_cast<int>(texture->GetHeight()) : 0;
    const int neededWidth = Width(measure.box) > minWidth ? Width(measure.box) : minWidth;
    const int neededHeight = Height(measure.box) > minHeight ? Height(measure.box) : minHeight;
    // A needed width of 130 becomes 256. The clamp below may then make the side smaller than
    // needed, in which case the text is clipped.
    if (width < neededWidth)
        width = static_cast<int>(CFontUtil::NextPowerOfTwo(static_cast<unsigned int>(neededWidth)));
    if (height < neededHeight)
        height = static_cast<int>(CFontUtil::NextPowerOfTwo(static_cast<unsigned int>(neededHeight)));
    width = width < 1 ? 1 : (width > MAX_TEXTURE_SIDE ? MAX_TEXTURE_SIDE : width);
    height = height < 1 ? 1 : (height > MAX_TEXTURE_SIDE ? MAX_TEXTURE_SIDE : height);

    EnsureBufferSize(width * height);
    qvMemSet(buffer, 0, static_cast<unsigned long>(width * height));
    const CImage image = CFontUtil::AlphaImage(buffer, width, height);
    if (textures != nullptr)
        textures->SetTextureImageData(*texture, image, false, true);
}

// Rasterises the text into the texture and builds the quad that shows it. A null text counts as
// empty.
void CUnicodeFont::GenerateText(CMesh* mesh, SP<CTexture> texture, const SFontTextProperties& properties,
                                const char* text)
{
    if (!texture)
        return;
    if (text == nullptr)
        text = "";
    // A copy, because fitting changes the size and the pivot and the caller's properties must stay
    // as they are.
    SFontTextProperties p = properties;
    if (p.maxHeight >= 0 && p.overflowBehaviour == SFontTextProperties::OVERFLOW_FIT)
        ScaleToFit(p, text);
    const int pixelWidth = CFontUtil::ToInt(p.size.x);
    const int pixelHeight = CFontUtil::ToInt(p.size.y);
    int ascender = 0;
    int faceLineHeight = 0;
    if (!LookupMetrics(pixelWidth, pixelHeight, ascender, faceLineHeight))
    {
        // Nothing to draw with: an empty mesh rather than the previous text.
        if (CFontUtil::PrepareMeshData(mesh, 4, 6, p.useColors, false))
        {
            mesh->GetData()->SetVertexCount(0);
            mesh->GetData()->SetIndexCount(0);
            mesh->GetData()->UpdateBoundingBox();
        }
        return;
    }
    int lineAdvance = CFontUtil::ToInt(lineHeight * static_cast<float>(pixelHeight));
    if (lineAdvance == -1)
        lineAdvance = faceLineHeight;

    // Draws glyph coverage into the buffer, one byte per pixel, and records the box it used. It
    // stops the walk at the first glyph that does not fit in a texture that can still grow.
    class CRaster : public IWalkVisitor
    {
    public:
        CRaster(unsigned char* pixels, int width, int height, int alignment, int ascender)
            : pixels(pixels), width(width), height(height), alignment(alignment), ascender(ascender), tooSmall(false)
        {
            const float startX =
                alignment == SFontTextProperties::ALIGNMENT_CENTER
                    ? static_cast<float>(width / 2)
                    : (alignment == SFontTextProperties::ALIGNMENT_RIGHT ? static_cast<float>(width) : 0.0f);
            // The box starts at the side the text is aligned to, so an empty text gives a box of
            // no width there, widened only by the line start.
            box = CAABB(startX, 0.0f, startX, 0.0f);
        }
        int LineStart(int lineWidth) override
        {
            const int x0 = AlignedLineStart(alignment, width, lineWidth);
            box.Expand(Math::CVector2f(static_cast<float>(x0), 0.0f));
            return x0;
        }
        bool Glyph(int x0, int penX, int penY, const SGlyph& glyph) override
        {
            const int gx = x0 + penX + glyph.left;
            // The baseline lies at ascender + penY, and top is the distance from it up to the
            // bitmap's first row. An ascender of 20 and a top of 15 put the first line's bitmap at
            // row 5.
            const int gy = ascender + penY - glyph.top;
            // Expanded before the test, so that the box includes the glyph that did not fit and
            // the retry asks for enough room.
            box.Expand(Math::CVector2f(static_cast<float>(gx + glyph.width), static_cast<float>(gy + glyph.height)));
            // A texture at its largest side is not grown again: the text is clipped instead.
            if ((Width(box) + 2 > width && width < MAX_TEXTURE_SIDE) ||
                (Height(box) + 2 > height && height < MAX_TEXTURE_SIDE))
            {
                tooSmall = true;
                return false;
            }
            if (glyph.bits == nullptr)
                return true;
            for (int r = 0; r < glyph.height; ++r)
            {
                const int y = gy + r;
                if (y < 0 || y >= height)
                    continue;
                const unsigned char* row = glyph.bits + r * glyph.pitch;
                for (int c = 0; c < glyph.width; ++c)
                {
                    const int x = gx + c;
                    // In a mono row the leftmost pixel is the highest bit: column 10 is in byte 1
                    // under the mask 0x80 >> 2 = 0x20.
                    const unsigned char coverage =
                        glyph.mono ? ((row[c >> 3] & (0x80 >> (c & 7))) != 0 ? 0xFF : 0) : row[c];
                    // Empty pixels are skipped rather than written, so a glyph whose box overlaps
                    // its neighbour does not erase part of it.
                    if (coverage != 0 && x >= 0 && x < width)
                        pixels[y * width + x] = coverage;
                }
            }
            return true;
        }

        unsigned char* pixels;
        int width;
        int height;
        int alignment;
        int ascender;
        bool tooSmall;
        CAABB box;
    };

    int width = 0;
    int height = 0;
    int penY = 0;
    CAABB box;
    // Each retry grows the texture past the box that did not fit, up to the largest side, so
    // the regrowth ends.
    for (int attempt = 0;; ++attempt)
    {
        // A texture with no name or no stored bytes gets its size and its storage first. Otherwise
        // the present size is tried as it is.
        if (texture->GetName() == 0 || texture->GetResource().GetByteSize() == 0)
            GenerateTexture(text, p, texture);
        width = static_cast<int>(texture->GetWidth());
        height = static_cast<int>(texture->GetHeight());
        EnsureBufferSize(width * height);
        // Clears what the previous attempt, or the previous text, left in the shared buffer.
        qvMemSet(buffer, 0, static_cast<unsigned long>(width * height));
        CRaster raster(buffer, width, height, p.alignment, ascender);
        penY = Walk(text, p, lineAdvance, raster);
        box = raster.box;
        // The count is a second guard beside the growing sides: after 24 regrowths the last raster
        // is used as it stands.
        if (!raster.tooSmall || attempt >= 2 * 12)
            break;
        // Asks for the box plus the two pixels of the test: a box 130 wide in a texture of 128
        // asks for 132 and gets 256.
        GenerateTexture(text, p, texture, Width(box) + 2, Height(box) + 2);
    }

    const CImage image = CFontUtil::AlphaImage(buffer, width, height);
    if (textures != nullptr)
        textures->SetSubTextureImageData(*texture, image, 0, 0, width, height, true);

    // From here on, quad is moved into the object's space, while box stays in texture pixels for
    // the texture coordinates below.
    CAABB quad = box;
    if (p.alignment == SFontTextProperties::ALIGNMENT_LEFT)
    {
        // Takes back the free pixel of AlignedLineStart, so that the text starts at x 0.
        quad.minX -= 1.0f;
        quad.maxX -= 1.0f;
    }
    else if (p.alignment == SFontTextProperties::ALIGNMENT_CENTER)
    {
        // Centres the whole box on x 0.
        const float centre = (box.minX + box.maxX) * 0.5f;
        quad.minX -= centre;
        quad.maxX -= centre;
    }
    else if (p.alignment == SFontTextProperties::ALIGNMENT_RIGHT)
    {
        // Puts the right edge of the box at x 1. The box began at the texture's right edge and
        // lines end one pixel before it, so without glyphs reaching past that edge they end at x
        // 0.
        const float shift = 1.0f - box.maxX;
        quad.minX += shift;
        quad.maxX += shift;
    }
    quad.minY -= 1.0f;
    quad.maxY -= 1.0f;
    const ETextVerticalAlignment vertical = static_cast<ETextVerticalAlignment>(p.verticalAlignment);
    const float offsetY = CFontUtil::AlignVertically(vertical, quad, static_cast<float>(penY));
    const float moveY = vertical == TEXT_VERTICAL_ALIGNMENT_VISUAL_CENTER ? offsetY : offsetY + p.pivot.y;
    quad.minX += p.pivot.x;
    quad.maxX += p.pivot.x;
    quad.minY += moveY;
    quad.maxY += moveY;
    // Pixels become fractions of the texture: a box from 0 to 64 in a width of 128 gives 0 to 0.5.
    const CAABB textureCoords(box.minX / static_cast<float>(width), box.minY / static_cast<float>(height),
                              box.maxX / static_cast<float>(width), box.maxY / static_cast<float>(height));
    GenerateMesh(mesh, p, quad, textureCoords);
}

void CUnicodeFont::GenerateMesh(CMesh* mesh, const SFontTextProperties& properties, const CAABB& quad,
                                const CAABB& textureCoords)
{
    // A second quad is reserved only when vertex colours and a shadow are both on, which makes 8
    // vertices and 12 indices instead of 4 and 6.
    const int quads = properties.useColors && properties.shadow ? 2 : 1;
    if (!CFontUtil::PrepareMeshData(mesh, 4 * quads, 6 * quads, properties.useColors, false))
        return;
    CMeshData* data = mesh->GetData().Get();
    CQuadFactory::SetQuadUV(data, quad.minX, quad.minY, quad.maxX, quad.maxY, 0.0f, textureCoords.minX,
                            textureCoords.minY, textureCoords.maxX, textureCoords.maxY, false);
    if (properties.useColors)
        CFontUtil::ColourQuad(data, properties.color);
    data->SetVertexCount(4 * quads);
    data->SetIndexCount(6 * quads);
    if (properties.shadow)
    {
        // AddShadow is entered with the counts of the text quad alone, not with the reserved ones.
        data->SetVertexCount(4);
        data->SetIndexCount(6);
        CFontUtil::AddShadow(data, properties.shadowColor, properties.shadowOffset);
    }
    data->UpdateBoundingBox();
}

// Shrinks size and pivot until the text's lines stay below maxHeight. The maxWidth is not scaled,
// so smaller glyphs put more text on a line and may need fewer lines.
void CUnicodeFont::ScaleToFit(SFontTextProperties& properties, const char* text)
{
    if (text == nullptr)
        return;
    // Neither measures nor draws: the test needs only the height that Walk returns.
    class CCount : public IWalkVisitor
    {
    public:
        int LineStart(int) override { return 0; }
        bool Glyph(int, int, int, const SGlyph&) override { return true; }
    };
    // Each trial scales these starting values rather than the previous trial's, so rounding does
    // not build up.
    const Math::CVector2f size0 = properties.size;
    const Math::CVector2f pivot0 = properties.pivot;
    const int line0 = CFontUtil::ToInt(lineHeight * static_cast<float>(CFontUtil::ToInt(size0.y)));
    SFontTextProperties trial = properties;
    const float best = CFontUtil::FindFittingScale(
        6,
        [&](float f)
        {
            // Sizes are cut to whole pixels, since the glyphs are looked up at whole sizes.
            trial.size = Math::CVector2f(static_cast<float>(CFontUtil::ToInt(size0.x * f)),
                                         static_cast<float>(CFontUtil::ToInt(size0.y * f)));
            trial.pivot = pivot0 * f;
            // The full line step is scaled and rounded to the nearest: 25 at a factor of 0.5 is
            // 12.5 and gives 13.
            int lineAdvance = CFontUtil::ToInt(static_cast<float>(line0) * f + 0.5f);
            // The product asks for the face's own line height here, so it is looked up again at
            // the trial size.
            if (CFontUtil::ToInt(lineHeight * trial.size.y) == -1)
            {
                int ascender = 0;
                LookupMetrics(CFontUtil::ToInt(trial.size.x), CFontUtil::ToInt(trial.size.y), ascender, lineAdvance);
            }
            // A size below one pixel draws nothing and so proves nothing. The lines' height counts
            // the first line too, as the bitmap fonts count it: a limit a little over one line
            // then keeps a text on one line in every font, rather than letting a Unicode text break
            // into two lines at its full size.
            CCount count;
            // The total has to stay below the limit: two lines with a step of 25 make 25 + 25 =
            // 50, which fits a maxHeight of 51 but not 50. The sum is made in long long so that a
            // large step cannot overflow an int.
            return trial.size.x >= 1.0f && trial.size.y >= 1.0f &&
                   !(properties.maxHeight >= 0 &&
                     static_cast<long long>(lineAdvance) + Walk(text, trial, lineAdvance, count) >=
                         properties.maxHeight);
        });
    // Rounded just as in the trials, so the final size is one that was tested.
    properties.size = Math::CVector2f(static_cast<float>(CFontUtil::ToInt(size0.x * best)),
                                      static_cast<float>(CFontUtil::ToInt(size0.y * best)));
    properties.pivot = pivot0 * best;
}
