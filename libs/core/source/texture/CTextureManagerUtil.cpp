/*
 * Writes a CSV table with one row for each entry of a texture manager, in index order. A null
 * manager ends the call before the file is opened, so an existing report stays untouched. Width
 * and height come from the texture, the byte size from its resource, and the pixel depth is worked
 * out from all three.
 */
#include "core/texture/CTextureManagerUtil.h"

#include "core/base/CLog.h"
#include "core/io/CFile.h"
#include "core/strings/qvString.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"

namespace
{
const int LINE_SIZE = 1024;
}

void CTextureManagerUtil::DumpLoadedTextureInfoToCSVFile(CTextureManager* manager, const char* path)
{
    if (manager == nullptr)
        return;
    CFile file(path, CFile::FILE_MODE_WRITE);
    if (!file.IsOpen())
    {
        CLog::Error("Texture report: cannot write %s", path != nullptr ? path : "(null)");
        return;
    }
    const char* header = "PATH, WIDTH, HEIGHT, BPP, SIZE\n";
    file.Write(header, static_cast<unsigned int>(qvStrLen(header)));
    char line[LINE_SIZE];
    for (int i = 0; i < manager->GetNumTextures(); ++i)
    {
        const CTextureManager::STextureFile& entry = manager->GetTextureFile(i);
        const CTexture& texture = *entry.texture;
        const unsigned int byteSize = texture.GetResource().GetByteSize();
        // The division below comes first and drops fractions: 64 by 64 with 16384 bytes gives
        // 16384 / 4096 = 4, then 32 bits.
        const unsigned int area = texture.GetWidth() * texture.GetHeight();
        // A one-pixel high-definition picture has a nominal side of 0.
        const unsigned int bitsPerPixel = area != 0 ? byteSize / area * 8 : 0;
        // Textures filled by code have no file name.
        const char* name = entry.fileName.IsNull() ? "" : entry.fileName.Get();
        const int result = GetSnprintf()(line, sizeof(line), "%s, %d, %d, %d, %d\n", name,
                                         static_cast<int>(texture.GetWidth()), static_cast<int>(texture.GetHeight()),
                                         static_cast<int>(bitsPerPixel), static_cast<int>(byteSize));
        // A long name can fill the buffer, and qvStrLen below needs a terminator within it.
        qvNullTerminateSnprintf(result, LINE_SIZE, line);
        file.Write(line, static_cast<unsigned int>(qvStrLen(line)));
    }
}
