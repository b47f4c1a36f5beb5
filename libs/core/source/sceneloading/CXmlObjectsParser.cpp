/*
 * Reads vectors, colours, transformations, materials and texture filters from XML nodes into
 * existing objects. ParseMaterial walks the children of its node and hands colours, lights and
 * textures to the smaller parsers, which write straight into the material. Values are changed as
 * they are met, so a false result does not mean that the target is untouched. For vectors and
 * colours false means a null node; for the others it can report an unknown element or word, or a
 * shader program that was not found.
 */
#include "core/sceneloading/CXmlObjectsParser.h"

#include "core/base/CLog.h"
#include "core/gl/CShaders.h"
#include "core/io/CLocatedPath.h"
#include "core/math/CColorf.h"
#include "core/math/CTransformation.h"
#include "core/math/CVector2f.h"
#include "core/math/CVector3f.h"
#include "core/render/CMaterial.h"
#include "core/strings/CStaticString.h"
#include "core/texture/CTextureFilters.h"
#include "core/texture/CTextureManager.h"
#include "xml/CXmlNode.h"

namespace
{
const float DEGREES_TO_RADIANS = 3.1415927f / 180.0f;

float Channel255(const Xml::CXmlNode& node, const char* name)
{
    // A missing attribute counts as 0, and values out of range are clamped before the division:
    // 300 gives 1.0 and 51 gives 0.2.
    int value = node.GetAttributeInt(name, 0);
    if (value < 0)
        value = 0;
    else if (value > 255)
        value = 255;
    return static_cast<float>(value) / 255.0f;
}

void ParseLight(const Xml::CXmlNode& node, CLightState& light)
{
    light.enabled = node.GetAttributeBool("enabled", false);
    // Shininess is held within 0 to 128, the range OpenGL accepts for fixed-function materials.
    float shininess = node.GetAttributeFloat("shininess", 0.0f);
    if (shininess < 0.0f)
        shininess = 0.0f;
    else if (shininess > 128.0f)
        shininess = 128.0f;
    light.shininess = shininess;
    for (int i = 0; i < node.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = node[static_cast<unsigned int>(i)];
        if (child.CompareName("Ambient"))
            CXmlObjectsParser::ParseColor255(child, light.ambient);
        else if (child.CompareName("Diffuse"))
            CXmlObjectsParser::ParseColor255(child, light.diffuse);
        else if (child.CompareName("Specular"))
            CXmlObjectsParser::ParseColor255(child, light.specular);
        else if (child.CompareName("Emissive"))
            CXmlObjectsParser::ParseColor255(child, light.emissive);
    }
}

// Appends the textures of a "Textures" element; the result is that of the last texture's
// filter words.
bool ParseTextures(const Xml::CXmlNode& node, CMaterial& material, CTextureManager* textures, IFileLocator* locator,
                   bool result)
{
    int skipped = 0;
    for (int i = 0; i < node.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = node[static_cast<unsigned int>(i)];
        if (!child.CompareName("Texture"))
            continue;
        CTextureFilters filters(CXmlObjectsParser::DEFAULT_TEXTURE_FILTERS);
        // The filter words are read before the name and the limit are checked, so a texture that
        // is then dropped still decides the result.
        result = CXmlObjectsParser::ParseTextureProperties(child, filters);
        CStaticString<256> name;
        if (!child.FindAttribute("filename").GetValue(name, ""))
            continue;
        // The count includes textures the material already held, for example from an earlier
        // Textures element.
        if (material.textures.GetSize() >= CMaterial::MAX_TEXTURES)
        {
            ++skipped;
            continue;
        }
        const CLocatedPath path(locator, name.Get());
        CMaterialTexture entry;
        if (textures != nullptr)
            entry.texture = textures->LoadTexture(path.Get());
        // The name is a hash of the located path, not of the filename attribute, and it is stored
        // even when there is no texture manager and the texture stays empty.
        entry.name = CStringId::FromValue(CStringId::CalculateFNV(path.Get()));
        entry.filters = filters;
        material.textures.PushBack(entry);
    }
    if (skipped > 0)
        CLog::Warning("%s: a material holds %d textures; %d more were ignored", node.GetDocumentName(),
                      CMaterial::MAX_TEXTURES, skipped);
    return result;
}
} // namespace

// The shared attribute is applied first, then x and y override it: xy="2" with y="3" gives (2, 3).
// A component that is not given keeps the value the caller passed in.
bool CXmlObjectsParser::ParseVector2f(const Xml::CXmlNode& node, Math::CVector2f& v)
{
    if (node.IsNull())
        return false;
    const Xml::CXmlAttribute both = node.FindAttribute("xy");
    if (!both.IsNull())
    {
        v.x = both.GetValueFloat(v.x);
        v.y = both.GetValueFloat(v.y);
    }
    v.x = node.GetAttributeFloat("x", v.x);
    v.y = node.GetAttributeFloat("y", v.y);
    return true;
}

// Works in the same order as ParseVector2f, so the caller has to set v to the wanted defaults
// beforehand.
bool CXmlObjectsParser::ParseVector3f(const Xml::CXmlNode& node, Math::CVector3f& v)
{
    if (node.IsNull())
        return false;
    const Xml::CXmlAttribute all = node.FindAttribute("xyx");
    if (!all.IsNull())
    {
        v.x = all.GetValueFloat(v.x);
        v.y = all.GetValueFloat(v.y);
        v.z = all.GetValueFloat(v.z);
    }
    v.x = node.GetAttributeFloat("x", v.x);
    v.y = node.GetAttributeFloat("y", v.y);
    v.z = node.GetAttributeFloat("z", v.z);
    return true;
}

// The colour is replaced as a whole: channels left out become 0, alpha included, whereas the
// vector parsers keep old values.
bool CXmlObjectsParser::ParseColor255(const Xml::CXmlNode& node, CColorf& colour)
{
    if (node.IsNull())
        return false;
    colour.r = Channel255(node, "r");
    colour.g = Channel255(node, "g");
    colour.b = Channel255(node, "b");
    colour.a = Channel255(node, "a");
    return true;
}

bool CXmlObjectsParser::ParseTransformation(const Xml::CXmlNode& node, CTransformation& transformation)
{
    bool result = true;
    for (int i = 0; i < node.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = node[static_cast<unsigned int>(i)];
        if (child.CompareName("Translation"))
        {
            ParseVector3f(child, transformation.translation);
            transformation.changed = true;
        }
        else if (child.CompareName("Scale"))
        {
            // Scale starts from 1 instead of the old scale, so an axis left out is unscaled;
            // Translation above keeps the old value of a missing axis.
            Math::CVector3f scale(1.0f, 1.0f, 1.0f);
            ParseVector3f(child, scale);
            transformation.scale = scale;
            transformation.changed = true;
        }
        else if (child.CompareName("Rotation"))
        {
            // Angles are given in degrees: 90 becomes about 1.5708. The rotation is replaced as a
            // whole, with 0 for a missing axis.
            const float x = child.GetAttributeFloat("x", 0.0f) * DEGREES_TO_RADIANS;
            const float y = child.GetAttributeFloat("y", 0.0f) * DEGREES_TO_RADIANS;
            const float z = child.GetAttributeFloat("z", 0.0f) * DEGREES_TO_RADIANS;
            transformation.rotation = Math::CQuaternion::FromEulerAnglesXYZ(x, y, z);
            transformation.changed = true;
        }
        else
        {
            result = false;
        }
    }
    return result;
}

// An unknown child makes the result false but the loop goes on, so the remaining children still
// take effect. Without a name attribute the material keeps its old name.
bool CXmlObjectsParser::ParseMaterial(const Xml::CXmlNode& node, CMaterial& material, CTextureManager* textures,
                                      CShaders* shaders, IFileLocator* locator)
{
    const CStringId name = node.GetAttributeStringId("name", CStringId());
    if (!name.IsNull())
        material.name = name;

    bool result = true;
    for (int i = 0; i < node.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = node[static_cast<unsigned int>(i)];
        if (child.CompareName("Color"))
        {
            ParseColor255(child, material.color);
        }
        else if (child.CompareName("Cull"))
        {
            // Without an enabled attribute culling is switched off, even when a face is given; a
            // face word outside the three leaves the face as it was.
            material.cull.SetEnabled(child.GetAttributeBool("enabled", false));
            const Xml::CXmlAttribute face = child.FindAttribute("face");
            if (face.CompareValue("front"))
                material.cull.SetFace(CCullState::FACE_FRONT);
            else if (face.CompareValue("back"))
                material.cull.SetFace(CCullState::FACE_BACK);
            else if (face.CompareValue("frontAndBack"))
                material.cull.SetFace(CCullState::FACE_FRONT_AND_BACK);
        }
        else if (child.CompareName("Blend"))
        {
            material.blend.SetEnabled(child.GetAttributeBool("enabled", false));
            const bool additive = child.FindAttribute("blendFuncDestinationFactor").CompareValue("One");
            // The source factor is fixed, and only the word One selects additive blending;
            // anything else gives ordinary alpha blending.
            material.blend.SetFactors(CBlendState::FACTOR_SRC_ALPHA,
                                      additive ? CBlendState::FACTOR_ONE : CBlendState::FACTOR_ONE_MINUS_SRC_ALPHA);
        }
        else if (child.CompareName("Depth"))
        {
            material.depth.SetTestEnabled(child.GetAttributeBool("enabled", false));
            material.depth.SetWriteEnabled(child.GetAttributeBool("writeMask", false));
        }
        else if (child.CompareName("Shader"))
        {
            const CStringId program = child.GetAttributeStringId("program", CStringId());
            if (!program.IsNull())
            {
                // When the program cannot be found, or shaders is null, the material keeps its
                // current program and the result becomes false.
                CDefaultShaderProgram* found = shaders != nullptr ? shaders->GetShaderProgram(program) : nullptr;
                if (found != nullptr)
                    material.program = found;
                else
                    result = false;
            }
        }
        else if (child.CompareName("Light"))
        {
            ParseLight(child, material.lightState);
        }
        else if (child.CompareName("Textures"))
        {
            // The result so far is passed in because an element without textures has to hand it
            // back unchanged; otherwise the last texture's outcome replaces it.
            result = ParseTextures(child, material, textures, locator, result);
        }
        else
        {
            result = false;
        }
    }
    return result;
}

// Bits 0 to 2 hold the minifying filter, bit 3 the magnifying one and bits 4 and 5 the wrap mode.
// The filters must come in with clamped defaults. A known word is applied even if another one is
// unknown.
bool CXmlObjectsParser::ParseTextureProperties(const Xml::CXmlNode& node, CTextureFilters& filters)
{
    bool result = true;
    const Xml::CXmlAttribute wrap = node.FindAttribute("wrap");
    if (!wrap.IsNull())
    {
        // The starting value is clamped already: "clamp" leaves the bits as they are.
        if (wrap.CompareValue("repeat"))
            filters.bits = static_cast<unsigned char>(filters.bits & ~0x30);
        else if (!wrap.CompareValue("clamp"))
            result = false;
    }

    const Xml::CXmlAttribute minFilter = node.FindAttribute("minFilter");
    if (!minFilter.IsNull())
    {
        // The position in this list is the stored value, so the order must not change.
        // linearMipmapLinear is 5: bits 0x38 become 0x3D.
        static const char* const words[] = {
            "nearest",           "linear", "nearestMipmapNearest", "linearMipmapNearest", "nearestMipmapLinear",
            "linearMipmapLinear"};
        int found = -1;
        for (int i = 0; i < 6 && found < 0; ++i)
        {
            if (minFilter.CompareValue(words[i]))
                found = i;
        }
        if (found >= 0)
            filters.bits = static_cast<unsigned char>((filters.bits & ~7) | found);
        else
            result = false;
    }

    const Xml::CXmlAttribute magFilter = node.FindAttribute("magFilter");
    if (!magFilter.IsNull())
    {
        if (magFilter.CompareValue("nearest"))
            filters.bits = static_cast<unsigned char>(filters.bits & ~8);
        else if (magFilter.CompareValue("linear"))
            filters.bits = static_cast<unsigned char>(filters.bits | 8);
        else
            return false;
    }
    return result;
}
