/*
 * Converts an attribute's text into typed values or copies. The text is a span with a length, so
 * each conversion passes the length on or compares through CompareValue. A null attribute pointer
 * stands for an attribute that was not found, and callers then get their default or null.
 */
#include "xml/CXmlAttribute.h"

#include "core/strings/CString.h"
#include "core/strings/StringUtil.h"
#include "core/strings/qvString.h"

namespace Xml
{
int CXmlAttribute::GetValueInt(int defaultValue, bool /*required*/) const
{
    if (!HasValue())
        return defaultValue;
    return StringUtil::Atoi(attribute->value, static_cast<int>(attribute->valueLength));
}

float CXmlAttribute::GetValueFloat(float defaultValue, bool /*required*/) const
{
    if (!HasValue())
        return defaultValue;
    const int length = static_cast<int>(attribute->valueLength);
    // Text that is not a float gives the default; GetValueInt has no such check and returns what
    // Atoi makes of it.
    if (!StringUtil::IsFloat(attribute->value, length))
        return defaultValue;
    return StringUtil::Atof(attribute->value, length);
}

bool CXmlAttribute::GetValueBool(bool defaultValue, bool /*required*/) const
{
    if (CompareValue("true"))
        return true;
    if (CompareValue("false"))
        return false;
    // A missing attribute and any other text, such as "1", end up here.
    return defaultValue;
}

CStringId CXmlAttribute::GetValueStringId(const CStringId& defaultValue, bool /*required*/) const
{
    if (!HasValue())
        return defaultValue;
    return CStringId::FromValue(CStringId::CalculateFNV(attribute->value, attribute->valueLength));
}

void CXmlAttribute::GetValue(CString& out, const char* defaultText, bool /*required*/) const
{
    // Only a missing attribute takes the default; an empty value is copied with length 0.
    if (attribute == nullptr)
        out.Set(defaultText);
    else
        out.Set(attribute->value, static_cast<int>(attribute->valueLength));
}

const char* CXmlAttribute::GetValue(unsigned int& length, bool /*required*/) const
{
    if (attribute == nullptr)
    {
        length = 0;
        return nullptr;
    }
    length = attribute->valueLength;
    return attribute->value;
}

bool CXmlAttribute::CompareValue(const char* text) const
{
    if (attribute == nullptr || text == nullptr)
        return false;
    const unsigned long length = qvStrLen(text);
    // The length test keeps "tru" from matching "true".
    return attribute->valueLength == length && (length == 0 || qvStrnCmp(attribute->value, text, length) == 0);
}
} // namespace Xml
