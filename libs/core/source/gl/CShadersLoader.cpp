/*
 * Reads an XML list of shader programs and adds them to a CShaders. Load walks the root's Shader
 * children, and ReadShader gathers the file names and attributes of one into a temporary binding,
 * with ReadDefaultValue supplying the attribute values. Locations follow the order of the
 * Attribute elements, so reordering them in the file changes the bindings.
 */
#include "core/gl/CShadersLoader.h"

#include "core/base/CLog.h"
#include "core/gl/CShaderProgramBinding.h"
#include "core/gl/CShaders.h"
#include "core/gl/CVertexAttribute.h"
#include "core/strings/CStaticString.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

namespace
{
template <int N>
void ReadText(const Xml::CXmlNode& node, const char* attribute, CStaticString<N>& out)
{
    unsigned int length = 0;
    const char* value = node.GetAttribute(attribute, length);
    out.Set(value, static_cast<int>(length));
}

CVertexAttributeValue ReadDefaultValue(const Xml::CXmlNode& attribute, const CStringId& shaderName)
{
    const Xml::CXmlNode value = attribute.Find("DefaultValue");
    // A missing size counts as one component. Sizes out of range go to the nearer end: 0 becomes 1
    // and 7 becomes 4.
    int size = value.GetAttributeInt("size", 1);
    if (size < 1 || size > 4)
    {
        CLog::Warning("Shaders: program 0x%08X has a default value of %d components; kept within 1 to 4",
                      shaderName.GetId(), size);
        size = size < 1 ? 1 : 4;
    }
    return CVertexAttributeValue(Math::CVector4f(value.GetAttributeFloat("x", 0.0f), value.GetAttributeFloat("y", 0.0f),
                                                 value.GetAttributeFloat("z", 0.0f),
                                                 value.GetAttributeFloat("w", 0.0f)),
                                 size);
}

void ReadShader(CShaders& shaders, const Xml::CXmlNode& shader)
{
    const CStringId name = shader.GetAttributeStringId("name", CStringId());
    CStaticString<CShadersLoader::MAX_FILE_NAME_LENGTH + 1> vertexShader;
    CStaticString<CShadersLoader::MAX_FILE_NAME_LENGTH + 1> fragmentShader;
    ReadText(shader, "vertexShader", vertexShader);
    ReadText(shader, "fragmentShader", fragmentShader);

    CShaderProgramBinding binding;
    // Counts only the Attribute children, so other elements between them leave no gap in the
    // locations.
    int location = 0;
    for (int i = 0; i < shader.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode attribute = shader[static_cast<unsigned int>(i)];
        if (!attribute.CompareName("Attribute"))
            continue;
        // The renderer's state cache keeps eight attribute arrays; a location past them
        // would be written outside its tables.
        if (location >= CShaderProgramBinding::MAX_ATTRIBUTES)
        {
            CLog::Error("Shaders: program 0x%08X binds more than %d attributes; the rest are ignored", name.GetId(),
                        CShaderProgramBinding::MAX_ATTRIBUTES);
            break;
        }
        CStaticString<CShadersLoader::MAX_ATTRIBUTE_NAME_LENGTH + 1> attributeName;
        ReadText(attribute, "name", attributeName);
        binding.Add(new CVertexAttribute(attributeName.Get(), attribute.GetAttributeStringId("input", CStringId()),
                                         ReadDefaultValue(attribute, name), location));
        ++location;
    }
    // A shader without Attribute elements gets the six standard ones at locations 0 to 5.
    if (location == 0)
        binding.AddStandardAttributes();
    // The binding deletes its attributes when this function returns, so whatever is needed from
    // them later must be taken during this call.
    shaders.Add(name, vertexShader.Get(), fragmentShader.Get(), binding);
}
} // namespace

// Returns false only when the root does not match. A stop request still returns true, and the
// programs added before it stay.
bool CShadersLoader::Load(CShaders& shaders, const char* path, const std::function<bool()>& stop)
{
    Xml::CXmlFile file(path, true);
    const Xml::CXmlNode root(file);
    if (!root.CompareName("Shaders"))
    {
        CLog::Error("Shaders: %s is missing or has no \"Shaders\" root; no program is loaded",
                    path != nullptr ? path : "(null)");
        return false;
    }
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode shader = root[static_cast<unsigned int>(i)];
        if (!shader.CompareName("Shader"))
            continue;
        // Asked before each Shader element and not within one, so a program already begun is
        // finished; an empty function means no stopping.
        if (stop && stop())
            break;
        ReadShader(shaders, shader);
    }
    return true;
}
