#pragma once
// A copyable handle on one attribute of a parsed document, valid while the document lives.
// A null handle stands for a missing attribute: its getters return the caller's default.
// The required flags are kept for the loaders' calls; a missing required item gives the same
// default as an optional one.

#include "core/strings/CStaticString.h"
#include "core/strings/CStringId.h"
#include "core/strings/qvString.h"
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
    // Into a bounded buffer, cut to N - 1 bytes: true when the attribute is present (its value
    // may be empty); a missing one gives defaultText and false.
    template <int N>
    bool GetValue(CStaticString<N>& out, const char* defaultText, bool /*required*/ = false) const
    {
        if (attribute != nullptr)
        {
            out.Set(attribute->value, static_cast<int>(attribute->valueLength));
            return true;
        }
        out.Set(defaultText, defaultText != nullptr ? static_cast<int>(qvStrLen(defaultText)) : 0);
        return false;
    }
    bool CompareValue(const char* text) const;

private:
    bool HasValue() const { return attribute != nullptr && attribute->valueLength > 0; }

    const CXmlDocument::SAttribute* attribute;
};
} // namespace Xml
