/*
 * Reads per-texture settings from an XML file and hands them to the texture manager, keyed by file
 * name. Each "Texture" child of the root becomes one properties record, and other children are
 * skipped. The result is true on every path, even for a null manager or a wrong root, so callers
 * can't use it to detect a missing file.
 */
#include "core/texture/CTexturePropertiesLoader.h"

#include "core/base/CLog.h"
#include "core/texture/CTextureManager.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

bool CTexturePropertiesLoader::LoadTextureProperties(CTextureManager* manager, const char* path)
{
    if (manager == nullptr)
        return true;
    Xml::CXmlFile file(path, true);
    const Xml::CXmlNode root(file);
    if (!root.CompareName("Textures"))
    {
        CLog::Warning("Texture properties: %s is missing or has no \"Textures\" root; defaults apply",
                      path != nullptr ? path : "(null)");
        return true;
    }
    typedef CTextureManager::CTextureProperties Properties;
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode texture = root[static_cast<unsigned int>(i)];
        if (!texture.CompareName("Texture"))
            continue;
        Properties properties;
        properties.groupId = texture.GetAttributeInt("groupId", 0);
        properties.flags = 0;
        properties.Set(Properties::FLAG_GENERATE_MIPMAPS, texture.GetAttributeBool("generateMipMaps", false));
        properties.Set(Properties::FLAG_CONVERT_TO_RGB565, texture.GetAttributeBool("convertToRgb565", false));
        // Unlike the other flags, this one is on when the attribute is absent, so a texture has to
        // opt out.
        properties.Set(Properties::FLAG_ALLOW_AUTO_DOWNSCALE, texture.GetAttributeBool("allowAutoDownscale", true));
        properties.Set(Properties::FLAG_CONVERT_TO_RGBA4444, texture.GetAttributeBool("convertToRgba4444", false));
        properties.Set(Properties::FLAG_OPAQUE, texture.GetAttributeBool("opaque", false));
        manager->SetTextureProperties(texture.GetAttributeStringId("filename", CStringId()), properties);
    }
    return true;
}
