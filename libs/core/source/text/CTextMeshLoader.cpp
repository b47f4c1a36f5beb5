/*
 * Builds a text on a scene object from an XML element. Load gathers the print properties, key,
 * source text and parameters, makes sure the object has a text component, a material and a mesh,
 * and then prints through CSceneObjectTextUtil. That print looks up the component and uses its
 * stored properties, so everything must be in place before it.
 */
#include "core/text/CTextMeshLoader.h"

#include "core/base/CLog.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/strings/CStaticString.h"
#include "core/strings/CString.h"
#include "core/text/CFonts.h"
#include "core/text/CSceneObjectText.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "core/text/CTextStyles.h"
#include "core/text/CTextStylesLoader.h"
#include "xml/CXmlAttribute.h"
#include "xml/CXmlNode.h"

CTextMeshLoader::CTextMeshLoader(CFonts* fonts, const CStringId& defaultFont, CLocalizationSystem* localization,
                                 CTextStyles* styles)
    : fonts(fonts), defaultFont(defaultFont), localization(localization), styles(styles)
{
}

bool CTextMeshLoader::Load(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object)
{
    if (object == nullptr)
        return false;

    SFontTextProperties properties;
    const CStringId style = element.GetAttributeStringId("style", CStringId());
    // The stored style is copied as a starting point. An unknown style name leaves the default
    // properties in place without a message.
    if (styles != nullptr && !style.IsNull())
    {
        if (const SFontTextProperties* stored = styles->GetTextStyle(style))
            properties = *stored;
    }

    // An existing component is reused, so loading onto the same object again updates its text
    // state.
    CSceneObjectText* text = object->GetComponent<CSceneObjectText>();
    if (text == nullptr)
    {
        text = new CSceneObjectText();
        object->SetComponent(text);
    }

    CStaticString<MAX_KEY_LENGTH + 1> key;
    // Without a key attribute the component's key is cleared, and the print falls back to the
    // source text.
    text->SetKey(element.FindAttribute("key").GetValue(key, nullptr) ? key.Get() : nullptr);

    // The parameters borrow their texts, which live here until the text is printed.
    CString values[CLocalizationParameters::MAX_PARAMETERS];
    CLocalizationParameter parameterList[CLocalizationParameters::MAX_PARAMETERS];
    CLocalizationParameters parameters;
    int count = 0;
    int ignored = 0;
    for (int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = element[static_cast<unsigned int>(i)];
        if (child.CompareName("TextString"))
        {
            CString source;
            child.GetValue(source, "");
            // With several TextString children the last one wins.
            text->SetSourceText(source.Get());
        }
        else if (child.CompareName("Parameter"))
        {
            // Further parameters are only counted, so that a single warning can report them all.
            if (count == CLocalizationParameters::MAX_PARAMETERS)
            {
                ++ignored;
                continue;
            }
            child.GetValue(values[count], "");
            parameterList[count] =
                CLocalizationParameter(child.GetAttributeStringId("name", CStringId()), values[count].Get());
            parameters.Add(parameterList[count]);
            ++count;
        }
    }
    if (ignored > 0)
        CLog::Warning("%s: a text takes %d parameters; %d more were ignored", element.GetDocumentName(),
                      CLocalizationParameters::MAX_PARAMETERS, ignored);

    // Materials already on the object are kept; one is added only because printing needs it.
    if (object->GetNumMaterials() == 0)
    {
        CMaterial* material = resources.AddMaterial(new CMaterial());
        CMaterialUtil::SetBlend(material, true);
        object->AddMaterial(material);
    }
    // The font makes the mesh data when it prints.
    object->SetMesh(resources.AddMesh(new CMesh(SP<CMeshData>(), false, false)));

    // Parsed on top of the style's values, and before the font check, so that the check sees the
    // font finally chosen.
    CTextStylesLoader::ParseStyleNode(element, properties);
    properties.useColors = true;
    // Replaces a font that cannot be found by the default one, which is not checked itself.
    if (fonts == nullptr || fonts->GetFont(properties.font) == nullptr)
        properties.font = defaultFont;
    text->SetProperties(properties);
    // The result of printing is not reported: true means only that there was an object to load
    // onto.
    CSceneObjectTextUtil::Print(fonts, localization, object, parameters);
    return true;
}
