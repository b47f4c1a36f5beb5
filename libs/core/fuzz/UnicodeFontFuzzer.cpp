// Any bytes as the file of a Unicode font (FreeType opens TrueType, OpenType and the bitmap
// formats alike) printing a short text at any pixel size and layout: the text is measured, laid
// out and rasterised into its texture; nothing faults, the texture stays within its largest
// side, the mesh is one quad (two with a shadow) or empty, and GL is handed every byte it reads.
//
// Bytes: the pixel size, the layout (bits 0 and 1: alignment; 2 and 3: vertical alignment; 4:
// shadow; 5: fit within a height; 6: a width limit; 7: the face's own line height), the text's
// length (up to 32), the text (UTF-8 or not), then the font file.
#include "GLUploadReads.h"
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/math/CVector2f.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/text/CFonts.h"
#include "core/text/CUnicodeFont.h"
#include "core/text/SFontTextProperties.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"
#include "coretest/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size < 3)
        return 0;
    // Up to 16 pixels, as a budget: a damaged face can scale its outlines far beyond the pixel
    // size, and FreeType fills a bitmap of that scale for every glyph.
    const int pixels = 1 + data[0] % 16;
    const unsigned int layout = data[1];
    size_t textLength = data[2] % 33;
    data += 3;
    size -= 3;
    if (textLength > size)
        textLength = size;
    // The text ends at its first zero byte, as a C string does.
    const std::string text(reinterpret_cast<const char*>(data), textLength);
    const std::string path = FuzzFolder::Write("font.ttf", data + textLength, size - textLength);

    GLUploadReads gl;
    COglContext context(OPENGL_ES_2_0);
    CTextureManager textures(&context, CTextureManager::TEXTURE_RESOLUTION_FULL, false);
    // -1 per pixel of height asks for the face's line height.
    const float lineHeight = (layout & 0x80) != 0 ? -1.0f / static_cast<float>(pixels) : 1.2f;
    CUnicodeFont font(&textures, path.c_str(), nullptr, Math::CVector2f(1, 1), Math::CVector2f(0, 0), lineHeight,
                      CFonts::UNICODE_CACHE_BYTES);

    SFontTextProperties properties;
    properties.size = Math::CVector2f(static_cast<float>(pixels), static_cast<float>(pixels));
    properties.alignment = static_cast<int>(layout & 0x03) % 3;
    properties.verticalAlignment = static_cast<int>(layout >> 2 & 0x03);
    properties.shadow = (layout & 0x10) != 0;
    if ((layout & 0x20) != 0)
    {
        properties.maxHeight = 2 * pixels;
        properties.overflowBehaviour = SFontTextProperties::OVERFLOW_FIT;
    }
    if ((layout & 0x40) != 0)
        properties.maxWidth = 4 * pixels;

    CMesh mesh(SP<CMeshData>(), false, false);
    CMaterial material;
    CSceneObject object(nullptr, -1, 0);
    object.SetMesh(&mesh);
    object.AddMaterial(&material);
    if (!font.Print(&object, text.c_str(), properties))
        std::abort();
    font.GetLineWidth(text.c_str(), properties);

    const int vertices = mesh.GetData() ? mesh.GetData()->GetVertexCount() : 0;
    if (vertices != 0 && vertices != 4 && vertices != 8)
        std::abort();
    const CTexture& texture = *material.textures[0].texture;
    if (texture.GetWidth() > static_cast<unsigned int>(CUnicodeFont::MAX_TEXTURE_SIDE) ||
        texture.GetHeight() > static_cast<unsigned int>(CUnicodeFont::MAX_TEXTURE_SIDE))
        std::abort();
    return 0;
}
