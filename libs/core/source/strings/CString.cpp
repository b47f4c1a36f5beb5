#include "core/strings/CString.h"

#include "core/strings/StringUtil.h"

CString::CString() : text(nullptr) {}

CString::CString(const char* text) : text(StringUtil::Copy(text)) {}

CString::CString(const CString& other) : text(StringUtil::Copy(other.text)) {}

CString::~CString()
{
    delete[] text;
    text = nullptr;
}

CString& CString::operator=(const CString& other)
{
    Set(other.text);
    return *this;
}

void CString::Set(const char* newText)
{
    if (newText == text)
        return;
    Replace(StringUtil::Copy(newText));
}

void CString::Set(const char* data, int length) { Replace(StringUtil::Copy(data, length)); }

void CString::Replace(char* copy)
{
    // The copy is made before the old bytes go: the source may lie inside them.
    char* old = text;
    text = copy;
    delete[] old;
}
