#pragma once
// A named value for a placeholder of a localized or literal text: a caller's text, or a number
// printed into the parameter's own small buffer.

#include "core/containers/CStaticArray.h"
#include "core/strings/CStringId.h"

class CLocalizationParameter
{
public:
    static const int BUFFER_SIZE = 16;

    // No name (id 0) and no text.
    CLocalizationParameter();
    // The text is borrowed and must outlive every use of the parameter.
    CLocalizationParameter(const CStringId& name, const char* text);
    // value printed with the printf format; the text holds at most 14 characters.
    CLocalizationParameter(const CStringId& name, int value, const char* format);
    // A copy of a printed number points at its own buffer, not the source's.
    CLocalizationParameter(const CLocalizationParameter& other);
    CLocalizationParameter& operator=(const CLocalizationParameter& other);

    const CStringId& GetName() const { return name; }
    // Null when the parameter has no text.
    const char* GetText() const { return text; }

private:
    CStringId name;
    CStaticArray<char, BUFFER_SIZE> buffer;
    const char* text;
};
