#pragma once
// A font whose glyphs are rectangles of one atlas texture described by a BMFont file: one
// textured quad per visible character, with wrapping, a height limit, fitting, alignment, a
// gradient, an outline colour channel and a shadow. Not volatile: the atlas is restored by the
// texture manager and the quads are mesh data.

#include "core/base/SP.h"
#include "core/containers/CHashMap.h"
#include "core/math/CVector2f.h"
#include "core/strings/CStringId.h"
#include "core/text/IFont.h"

class CColorf;
class CDefaultShaderProgram;
class CMesh;
class CMeshData;
class CTexture;

class CBitmapFont : public IFont
{
public:
    struct SCharData
    {
        int width = 16;
        // Below the line top, in glyph units: top is BMFont's yoffset, bottom top + height.
        float top = 0.0f;
        float bottom = 16.0f;
        float xAdvance = 16.0f;
        float xOffset = 0.0f;
        float uLeft = 0.0f;
        float vTop = 0.0f;
        float uRight = 0.0f;
        float vBottom = 0.0f;
    };

    // The vertex buffer that hands the text scale to signed-distance-field shaders.
    static const CStringId mTextScaleBufferName;

    // base: line top to baseline; lineHeight: line advance; both in glyph units.
    CBitmapFont(SP<CTexture> texture, int base, int lineHeight, CDefaultShaderProgram* program,
                const Math::CVector2f& scale, int characterSpacing, bool useSdf);

    bool Print(CSceneObject* object, const char* text, const SFontTextProperties& properties) override;
    bool IsVolatile() override { return false; }

    // Prepares the mesh's data (kept while it is large enough) and lays the text out into it.
    // A null text changes nothing.
    void SetText(CMesh* mesh, const SFontTextProperties& properties, const char* text) const;
    void SetText(CMeshData* mesh, const SFontTextProperties& properties, const char* text) const;
    // Shrinks properties.size until the text stays within maxHeight.
    void ScaleToFit(SFontTextProperties& properties, const char* text) const;
    // The x the line starting at text begins at, and its glyph count.
    float GetLineOffset(const char* text, const SFontTextProperties& properties, int& glyphCount) const;
    // The width of the line starting at text and the number of characters with a glyph in it.
    float GetLineWidth(const char* text, const SFontTextProperties& properties, int& glyphCount) const;
    // Writes quad number quad; false for a glyph of no area.
    bool AddChar(CMeshData* mesh, const SCharData& glyph, int quad, const Math::CVector2f& pen,
                 const Math::CVector2f& scale, const CColorf& topColor, const CColorf& bottomColor, bool outline,
                 const CColorf& outlineColor) const;

    // Adds or replaces a glyph.
    void SetChar(unsigned long code, const SCharData& glyph) { characters.Set(code, glyph); }
    const SCharData* GetChar(unsigned long code) const { return characters.Get(code); }
    void ReserveChars(int count);
    void SetBase(int newBase) { base = newBase; }
    void SetLineHeight(int newLineHeight) { lineHeight = newLineHeight; }
    int GetBase() const { return base; }
    int GetLineHeight() const { return lineHeight; }
    const SP<CTexture>& GetTexture() const { return texture; }

    static unsigned long HashFunction(unsigned long code) { return code; }

private:
    // The buffers a layout writes, looked up once per text rather than per glyph.
    struct SQuadTargets
    {
        explicit SQuadTargets(CMeshData* mesh);

        float* positions;
        int positionComponents;
        float* uvs;
        int uvComponents;
        float* colours;
        float* colours2;
        unsigned short* indices;
        int vertexCapacity;
        int indexCapacity;
    };

    bool AddChar(SQuadTargets& targets, const SCharData& glyph, int quad, const Math::CVector2f& pen,
                 const Math::CVector2f& scale, const CColorf& topColor, const CColorf& bottomColor, bool outline,
                 const CColorf& outlineColor) const;

    CHashMap<unsigned long, SCharData> characters;
    SP<CTexture> texture;
    int lineHeight;
    int base;
    CDefaultShaderProgram* program;
    Math::CVector2f scale;
    int characterSpacing;
    bool useSdf;
};
