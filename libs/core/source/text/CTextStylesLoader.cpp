/*
 * Fills a SFontTextProperties from one XML style node. Most settings keep the value the caller
 * passed in when the node does not mention them, so a style can be read on top of defaults. Words
 * such as alignments are looked up in small tables that pair a spelling with its enum value.
 */
#include "core/text/CTextStylesLoader.h"

#include "core/sceneloading/CXmlObjectsParser.h"
#include "core/text/SFontTextProperties.h"
#include "xml/CXmlAttribute.h"
#include "xml/CXmlNode.h"

namespace
{
struct SWord
{
    const char* word;
    int value;
};

// The value of the attribute's word, or value unchanged for an absent or unknown word.
template <int N>
void ReadWord(const Xml::CXmlNode& node, const char* name, const SWord (&words)[N], int& value)
{
    const Xml::CXmlAttribute attribute = node.FindAttribute(name);
    if (attribute.IsNull())
        return;
    for (const SWord& w : words)
    {
        if (attribute.CompareValue(w.word))
        {
            value = w.value;
            return;
        }
    }
}

const SWord ALIGNMENTS[] = {
    {"left", SFontTextProperties::ALIGNMENT_LEFT},
    {"right", SFontTextProperties::ALIGNMENT_RIGHT},
    {"center", SFontTextProperties::ALIGNMENT_CENTER},
};

const SWord VERTICAL_ALIGNMENTS[] = {
    {"top", TEXT_VERTICAL_ALIGNMENT_TOP},
    {"center", TEXT_VERTICAL_ALIGNMENT_CENTER},
    {"bottom", TEXT_VERTICAL_ALIGNMENT_BOTTOM},
    {"visualCenter", TEXT_VERTICAL_ALIGNMENT_VISUAL_CENTER},
};
} // namespace

bool CTextStylesLoader::ParseStyleNode(const Xml::CXmlNode& node, SFontTextProperties& properties)
{
    // Unlike the sizes below, a missing font does not keep the previous one: the default is an
    // empty CStringId, which replaces whatever the properties held.
    properties.font = node.GetAttributeStringId("font", CStringId());
    properties.maxWidth = node.GetAttributeInt("maxWidth", properties.maxWidth);
    properties.maxHeight = node.GetAttributeInt("maxHeight", properties.maxHeight);
    CXmlObjectsParser::ParseVector2f(node.Find("Pivot"), properties.pivot);
    CXmlObjectsParser::ParseVector2f(node.Find("Size"), properties.size);
    CXmlObjectsParser::ParseColor255(node.Find("Color"), properties.color);
    ReadWord(node, "alignment", ALIGNMENTS, properties.alignment);
    ReadWord(node, "verticalAlignment", VERTICAL_ALIGNMENTS, properties.verticalAlignment);
    // An absent attribute keeps the current behaviour, but a word other than "fit" sets
    // OVERFLOW_NONE. ReadWord differs here: it leaves the value alone for a word it does not know.
    const Xml::CXmlAttribute overflow = node.FindAttribute("overflowBehaviour");
    if (!overflow.IsNull())
    {
        properties.overflowBehaviour =
            overflow.CompareValue("fit") ? SFontTextProperties::OVERFLOW_FIT : SFontTextProperties::OVERFLOW_NONE;
    }
    const Xml::CXmlNode shadow = node.Find("Shadow");
    if (!shadow.IsNull())
    {
        // The presence of the element is what turns the shadow on. Its absence does not turn off a
        // shadow that the passed properties already had; outline and gradient work the same way.
        properties.shadow = true;
        CXmlObjectsParser::ParseVector3f(shadow.Find("Offset"), properties.shadowOffset);
        CXmlObjectsParser::ParseColor255(shadow.Find("Color"), properties.shadowColor);
    }
    const Xml::CXmlNode outline = node.Find("Outline");
    if (!outline.IsNull())
    {
        properties.outline = true;
        CXmlObjectsParser::ParseColor255(outline.Find("Color"), properties.outlineColor);
    }
    const Xml::CXmlNode gradient = node.Find("GradientColor");
    if (!gradient.IsNull())
    {
        properties.gradient = true;
        CXmlObjectsParser::ParseColor255(gradient, properties.gradientColor);
    }
    // Unknown words and absent elements are not reported as failures, so the result is true for
    // every node.
    return true;
}
