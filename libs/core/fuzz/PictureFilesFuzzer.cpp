// Any bytes as a picture file the texture manager loads by name: PNG, JPEG, PVR (plain and in
// the compressed container) or PKM, maybe high-definition, maybe a colour picture with a
// separate alpha picture, under any texture properties and resolution. Every load gives a
// texture of a sane size, and GL is never handed fewer bytes than the upload reads.
//
// Bytes: the kind (bits 0 to 2: the ending; bit 3: high definition; bit 4: an alpha picture
// follows), the properties (bits 0 to 3: mipmaps, to RGB565, to RGBA4444, downscaling; bit 4:
// the properties are set at all; bit 5: every file to RGB565; bits 6 and 7: the resolution);
// with an alpha picture a 16-bit little-endian length of the colour picture; then the file.
#include "GLUploadReads.h"
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/image/CImage.h"
#include "core/strings/CStringId.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"
#include "coretest/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
const char* const ENDINGS[] = {".png", ".jpg", ".pvr", ".vrz", ".pkm", ".pvretc"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size < 2)
        return 0;
    const unsigned int kind = data[0];
    const unsigned int flags = data[1];
    const bool highDefinition = (kind & 0x08) != 0;
    const bool withAlpha = (kind & 0x10) != 0;
    data += 2;
    size -= 2;

    size_t pictureSize = size;
    if (withAlpha)
    {
        if (size < 2)
            return 0;
        pictureSize = static_cast<size_t>(data[0] | data[1] << 8);
        data += 2;
        size -= 2;
        if (pictureSize > size)
            pictureSize = size;
    }

    // The names the loader and the alpha merge look for: "_hd." and "_rgb." / "_a.".
    std::string name = withAlpha ? "picture_rgb" : "picture";
    name += highDefinition ? "_hd" : "";
    name += ENDINGS[(kind & 0x07) % (sizeof(ENDINGS) / sizeof(ENDINGS[0]))];
    const std::string path = FuzzFolder::Write(name.c_str(), data, pictureSize);
    if (withAlpha)
        FuzzFolder::Write(highDefinition ? "picture_a_hd.png" : "picture_a.png", data + pictureSize,
                          size - pictureSize);

    GLUploadReads gl;
    COglContext context(OPENGL_ES_2_0);
    CTextureManager textures(&context, static_cast<CTextureManager::ETextureResolution>((flags >> 6) % 3),
                             (flags & 0x20) != 0);
    if ((flags & 0x10) != 0)
    {
        CTextureManager::CTextureProperties properties;
        properties.flags = static_cast<unsigned char>(flags & 0x0F);
        textures.SetTextureProperties(CStringId(path.c_str()), properties);
    }
    const SP<CTexture> texture = textures.LoadTexture(path.c_str());
    if (!texture || texture->GetWidth() > static_cast<unsigned int>(CImage::MAX_SIDE) ||
        texture->GetHeight() > static_cast<unsigned int>(CImage::MAX_SIDE))
        std::abort();
    return 0;
}
