#pragma once
// Reads layout files: "Layout" with "Object" elements naming a scene object, whose child
// elements are its rule sets by rule name.

class CSceneObjectLayouts;
class CSceneObjectLayoutRules;

namespace Xml
{
class CXmlNode;
}

class CSceneObjectLayoutsLoader
{
public:
    // True when the root is "Layout", also without objects; a missing or foreign file loads
    // nothing (logged).
    static bool LoadLayouts(CSceneObjectLayouts* layouts, const char* path);
    // The same on a file read already.
    static bool ParseLayouts(CSceneObjectLayouts* layouts, const Xml::CXmlNode& root);
    // One rule-set element on top of rules, which the caller sets to the defaults. False when
    // a number was out of range and left out.
    static bool ParseRules(const Xml::CXmlNode& element, CSceneObjectLayoutRules& rules);
};
