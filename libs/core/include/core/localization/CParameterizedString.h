#pragma once
// A text with named placeholders as the localization table stores it: parsed once into a
// printf format and the ordered ids of its placeholder names.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"

class CParameterizedString
{
public:
    // Replaces the content; an empty or null text leaves a null format.
    void Set(const char* text);

    // Null for an empty text.
    const char* GetFormat() const { return format.Get(); }
    const CVector<CStringId>& GetParameterIds() const { return parameterIds; }

private:
    CString format;
    CVector<CStringId> parameterIds;
};
