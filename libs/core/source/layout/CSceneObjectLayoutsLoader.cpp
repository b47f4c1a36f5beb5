/*
 * Fills CSceneObjectLayouts from an XML document. Below the Layout root, each Object element names
 * a scene object, and each element inside it is a rule set stored under its own element name.
 * ParseRules reads one such element into values plus the flags that mark them as given, which the
 * later merging depends on. A number that is not finite is left out alone: the rest of its set is
 * kept, and the affected sets are reported in one warning.
 */
#include "core/layout/CSceneObjectLayoutsLoader.h"

#include "core/base/CLog.h"
#include "core/layout/CSceneObjectLayout.h"
#include "core/layout/CSceneObjectLayoutRules.h"
#include "core/layout/CSceneObjectLayouts.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

#include <cmath>

namespace
{
// A number too long for a float is left out: it would make scales and placements infinite.
bool ReadFinite(const Xml::CXmlNode& node, const char* name, float defaultValue, float& out)
{
    // On failure out is not touched, so callers can pass a field that already holds its default.
    const float value = node.GetAttributeFloat(name, defaultValue);
    if (!std::isfinite(value))
        return false;
    out = value;
    return true;
}

// Turns percent into a fraction, 50 into 0.5, and leaves share alone on failure.
bool ReadPercentage(const Xml::CXmlNode& node, float defaultValue, float& share)
{
    float percentage = 0.0f;
    if (!ReadFinite(node, "percentage", defaultValue, percentage))
        return false;
    share = percentage / 100.0f;
    return true;
}
} // namespace

bool CSceneObjectLayoutsLoader::LoadLayouts(CSceneObjectLayouts* layouts, const char* path)
{
    // A null path becomes an empty name, which keeps the log call below valid.
    const char* name = path != nullptr ? path : "";
    const Xml::CXmlFile file(name);
    const Xml::CXmlNode root(file);
    if (root.IsNull())
    {
        CLog::Error("Layout file %s is missing or empty", name);
        return false;
    }
    return ParseLayouts(layouts, root);
}

// Adds to what the container already holds. It returns false only for a null container or a wrong
// root; numbers left out still count as success.
bool CSceneObjectLayoutsLoader::ParseLayouts(CSceneObjectLayouts* layouts, const Xml::CXmlNode& root)
{
    if (layouts == nullptr)
        return false;
    if (!root.CompareName("Layout"))
    {
        CLog::Error("Layout file %s: the root element is not \"Layout\"; nothing loaded", root.GetDocumentName());
        return false;
    }
    int rejected = 0;
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode object = root[static_cast<unsigned int>(i)];
        if (!object.CompareName("Object"))
            continue;
        CSceneObjectLayout* layout =
            layouts->CreateSceneObjectLayout(object.GetAttributeStringId("sceneObject", CStringId()));
        for (int j = 0; j < object.GetNumChildren(); ++j)
        {
            const Xml::CXmlNode ruleSet = object[static_cast<unsigned int>(j)];
            CSceneObjectLayoutRules rules;
            if (!ParseRules(ruleSet, rules))
                ++rejected;
            // Stored even when some numbers were rejected, since the flags show which values can
            // be used.
            layout->SetRules(ruleSet.GetNameStringId(), rules);
        }
    }
    if (rejected > 0)
        CLog::Warning("Layout file %s: %d rule sets have numbers out of range, which are left out",
                      root.GetDocumentName(), rejected);
    return true;
}

// Expects freshly constructed rules, because flags for missing elements are mostly left as they
// are rather than cleared.
bool CSceneObjectLayoutsLoader::ParseRules(const Xml::CXmlNode& element, CSceneObjectLayoutRules& rules)
{
    typedef CSceneObjectLayoutRules R;
    bool sane = true;
    const Xml::CXmlAttribute visible = element.FindAttribute("visible");
    if (!visible.IsNull())
    {
        rules.Set(R::FLAG_VISIBLE, visible.GetValueBool(true));
        // Kept apart from the value so that visible="false" differs from no attribute at all.
        rules.Set(R::FLAG_VISIBLE_GIVEN, true);
    }

    // There is no check for a missing Size element: the lookups below rely on a null node giving
    // defaults and null children.
    const Xml::CXmlNode size = element.Find("Size");
    rules.Set(R::FLAG_UNIFORM_SCALE, size.GetAttributeBool("forceUniform", true));
    const Xml::CXmlNode width = size.Find("Width");
    if (!width.IsNull())
    {
        float share = 1.0f;
        // An element without a percentage means the full 100, so share becomes 1.
        if (ReadPercentage(width, 100.0f, share))
        {
            rules.widthShare = share;
            rules.Set(R::FLAG_WIDTH, true);
        }
        else
        {
            sane = false;
        }
        // The read stands left of && so that it still happens after the percentage has failed. The
        // same order is used for the reads below.
        sane = ReadFinite(width, "max", rules.maxWidth, rules.maxWidth) && sane;
    }
    const Xml::CXmlNode height = size.Find("Height");
    if (!height.IsNull())
    {
        float share = 1.0f;
        if (ReadPercentage(height, 100.0f, share))
        {
            rules.heightShare = share;
            rules.Set(R::FLAG_HEIGHT, true);
        }
        else
        {
            sane = false;
        }
        sane = ReadFinite(height, "max", rules.maxHeight, rules.maxHeight) && sane;
    }
    const Xml::CXmlNode original = size.Find("OriginalSize");
    if (!original.IsNull())
    {
        // Each length is read on its own, so one may be given without the other.
        sane = ReadFinite(original, "width", rules.designWidth, rules.designWidth) && sane;
        sane = ReadFinite(original, "height", rules.designHeight, rules.designHeight) && sane;
    }

    const Xml::CXmlNode translation = element.Find("Translation");
    // Ties each element name to its flag and to the field in rules that the loop writes through
    // the pointer.
    const struct
    {
        const char* element;
        unsigned short flag;
        float* share;
    } shares[] = {{"X", R::FLAG_X, &rules.xShare}, {"Y", R::FLAG_Y, &rules.yShare}};
    for (const auto& share : shares)
    {
        const Xml::CXmlNode node = translation.Find(share.element);
        if (node.IsNull())
            continue;
        float value = 0.0f;
        if (ReadPercentage(node, 0.0f, value))
        {
            *share.share = value;
            rules.Set(share.flag, true);
        }
        else
        {
            sane = false;
        }
    }

    const Xml::CXmlNode rotation = element.Find("Rotation");
    const struct
    {
        const char* attribute;
        unsigned short flag;
        float* angle;
    } angles[] = {{"x", R::FLAG_ROTATION_X, &rules.rotationX},
                  {"y", R::FLAG_ROTATION_Y, &rules.rotationY},
                  {"z", R::FLAG_ROTATION_Z, &rules.rotationZ}};
    for (const auto& angle : angles)
    {
        // Skipping a missing axis leaves its flag unset, so a lower-priority rule set can still
        // supply it when sets are merged.
        if (rotation.FindAttribute(angle.attribute).IsNull())
            continue;
        // The document holds degrees, the rules hold radians: 90 becomes about 1.5708.
        float degrees = 0.0f;
        if (ReadFinite(rotation, angle.attribute, 0.0f, degrees))
        {
            *angle.angle = degrees / 180.0f * 3.1415927f;
            rules.Set(angle.flag, true);
        }
        else
        {
            sane = false;
        }
    }
    return sane;
}
