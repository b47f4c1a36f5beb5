#pragma once
// Readers for the small XML structures every description file shares: vectors, colours in
// 0-255 steps, local placements, materials and texture filter words. Each applies what the
// element says on top of the value it is given, so callers set their defaults first. The bool
// results report unknown words or elements; reading goes on regardless.

class CColorf;
class CMaterial;
class CShaders;
class CTextureFilters;
class CTextureManager;
class CTransformation;
class IFileLocator;

namespace Math
{
class CVector2f;
class CVector3f;
} // namespace Math

namespace Xml
{
class CXmlNode;
}

class CXmlObjectsParser
{
public:
    // The sampling every texture starts from: linear both ways, clamped in s and t.
    static const unsigned char DEFAULT_TEXTURE_FILTERS = 0x39;

    // "xy" sets both components, then "x" and "y" each override. False for a null node.
    static bool ParseVector2f(const Xml::CXmlNode& node, Math::CVector2f& v);
    // "xyx" (sic: one value for all three) first, then "x", "y", "z". False for a null node.
    static bool ParseVector3f(const Xml::CXmlNode& node, Math::CVector3f& v);
    // "r", "g", "b", "a" as integers clamped to 0..255, each missing one 0. False for a null node.
    static bool ParseColor255(const Xml::CXmlNode& node, CColorf& colour);
    // Children "Translation", "Scale" (missing components 1) and "Rotation" (degrees).
    static bool ParseTransformation(const Xml::CXmlNode& node, CTransformation& transformation);
    // The "Material" element: name, colour, cull, blend, depth, shader, light and textures. A
    // material holds four textures; further ones are skipped with a warning.
    static bool ParseMaterial(const Xml::CXmlNode& node, CMaterial& material, CTextureManager* textures,
                              CShaders* shaders, IFileLocator* locator);
    // The words of "wrap", "minFilter" and "magFilter" on top of filters.
    static bool ParseTextureProperties(const Xml::CXmlNode& node, CTextureFilters& filters);
};
