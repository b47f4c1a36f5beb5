#pragma once
// Helpers shared by the fonts: walking UTF-8 text, fitting text, meshes, materials and glyph
// pictures.

#include "core/base/SP.h"
#include "core/strings/CUtf8StringHelper.h"
#include "core/text/SFontTextProperties.h"

#include <functional>

class CAABB;
class CColorf;
class CImage;
class CMaterial;
class CMesh;
class CMeshData;
class CTexture;
class CTextureManager;

namespace Math
{
class CVector3f;
}

class CFontUtil
{
public:
    // Linear filtering, clamped in s and t: how every font's texture is sampled.
    static const unsigned char TEXT_TEXTURE_FILTERS = 0x39;

    // The characters line breaking looks for.
    static const int CR = 13;
    static const int LF = 10;
    static const int SPACE = 32;

    // One character of UTF-8 text; a byte that does not decode counts as one character without
    // a glyph, so that a walk through the text always moves on.
    static CUtf8StringHelper::SCharCode Decode(const char* text);

    // The largest factor in (0, 1] at which fits holds, searched in steps tries: the first tries
    // 1 and ends the search when it fits; each later one moves half as far as the one before,
    // up after a fit and down after a miss. 1 when no try fits.
    static float FindFittingScale(int steps, const std::function<bool(float)>& fits);

    // value truncated towards zero as a cast would, but held within int's range (NaN gives 0):
    // sizes and widths come from files, and a cast of a value out of range is undefined.
    static int ToInt(float value);

    // The smallest power of two above n: 0 -> 1, 16 -> 32, 17 -> 32.
    static unsigned int NextPowerOfTwo(unsigned int n);

    // The y offset for an alignment: top 0, center -height / 2, bottom -height, visual center
    // the negated middle of the box.
    static float AlignVertically(ETextVerticalAlignment alignment, const CAABB& box, float height);
    // Moves every vertex by that offset; for the visual centre the mesh's bounding box is
    // updated and measured first. Callers update the box afterwards.
    static void AlignVertically(CMeshData* mesh, ETextVerticalAlignment alignment, float height);

    // Doubles the vertices and indices (within the capacities): the first half becomes the
    // shadow, moved by offset and coloured, the second half the text drawn over it. Nothing
    // happens to a mesh without colours.
    static void AddShadow(CMeshData* mesh, const CColorf& color, const Math::CVector3f& offset);

    // The mesh's data when it has room for vertices, and colours (and a second colour) exactly
    // as asked; otherwise new triangle data of 2-component positions with texture coordinates
    // replaces it. False when there is no mesh.
    static bool PrepareMeshData(CMesh* mesh, int vertices, int indices, bool colours, bool secondColours);
    // The first four vertices of the mesh's colour buffer take the colour; nothing happens
    // without a colour buffer.
    static void ColourQuad(CMeshData* data, const CColorf& color);

    // A one-channel picture over pixels the caller keeps, as the fonts hand their glyphs to
    // the texture manager.
    static CImage AlphaImage(unsigned char* pixels, int width, int height);

    // The texture a volatile font prints into: the material's first texture, or a new empty
    // one from the manager added as its first slot.
    static SP<CTexture> GetOrCreateTextTexture(CMaterial* material, CTextureManager* textures);
};
