// Any bytes read as a BMFont descriptor give a font that lays texts out safely: wrapped,
// limited in height, fitted, aligned, with shadow, gradient and outline.
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/text/CBMFontPropertiesLoader.h"
#include "core/text/CBitmapFont.h"
#include "core/text/SFontTextProperties.h"
#include "xml/CXml.h"
#include "xml/CXmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    Xml::CXmlDocument document;
    Xml::CXml::Parse(document, reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    CBitmapFont font(SP<CTexture>(), 3, 20, nullptr, Math::CVector2f(1, 1), 1, true);
    CBMFontPropertiesLoader::Load(&font, document, "fuzz", 2);

    // The input's own bytes are printed too: glyph ids come from the same bytes.
    const std::string own(reinterpret_cast<const char*>(data), size < 256 ? size : 256);
    const char* texts[] = {"Hello, world! A longer line to wrap\nand a second one", own.c_str(), "", " x "};
    CMesh mesh(SP<CMeshData>(), false, false);
    for (int variant = 0; variant < 4; ++variant)
    {
        SFontTextProperties properties;
        properties.alignment = variant % 3;
        properties.verticalAlignment = variant;
        properties.maxWidth = variant == 0 ? -1 : 40 * variant;
        properties.maxHeight = variant < 2 ? -1 : 30;
        properties.overflowBehaviour = variant == 3 ? SFontTextProperties::OVERFLOW_FIT : 0;
        properties.shadow = variant % 2 == 1;
        properties.gradient = variant == 2;
        properties.outline = variant == 3;
        properties.useColors = variant != 0;
        for (const char* text : texts)
            font.SetText(&mesh, properties, text);
    }
    return 0;
}
