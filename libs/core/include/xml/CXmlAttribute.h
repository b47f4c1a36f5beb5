#pragma once
// A copyable handle on one attribute of a parsed document, valid while the document lives.
// A null handle stands for a missing attribute: its getters return the caller's default.
// The required flags are kept for the loaders' calls; a missing required item gives the same
// default as an optional one.

#include "core/strings/CStringId.h"
#include "xml/CXmlDocument.h"

class CString;

namespace Xml
{
class CXmlAttribute
{
public:
    CXmlAttribute() : attribute(nullptr) {}
    explicit CXmlAttribute(const CXmlDocument::SAttribute* attribute) : attribute(attribute) {}

    bool IsNull() const { return attribute == nullptr; }

    // The value converted like atoi, not validated ("abc" gives 0); missing or empty: default.
    int GetValueInt(int defaultValue, bool required = false) const;
    // Only digits with at most one point and an optional leading minus are read; anything
    // else (an exponent, a leading plus) gives the default.
    float GetValueFloat(float defaultValue, bool required = false) const;
    // Exactly "true" or "false"; any other value gives the default.
    bool GetValueBool(bool defaultValue, bool required = false) const;
    CStringId GetValueStringId(const CStringId& defaultValue, bool required = false) const;
    // A present attribute gives its value even when empty; a missing one defaultText.
    void GetValue(CString& out, const char* defaultText, bool required = false) const;
    // The value, not terminated, and its length; null and 0 when missing.
    const char* GetValue(unsigned int& length, bool required = false) const;
    bool CompareValue(const char* text) const;

private:
    bool HasValue() const { return attribute != nullptr && attribute->valueLength > 0; }

    const CXmlDocument::SAttribute* attribute;
};
} // namespace Xml
