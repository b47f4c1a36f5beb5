#pragma once
// Formats a text with placeholders that is not stored in a table (the literal text of a text
// object) in one go.

#include "core/containers/CStaticArray.h"
#include "core/containers/CVector.h"
#include "core/localization/CParameterizedStringParser.h"

class CLocalizationParameter;

class CParameterizedStringUtil
{
public:
    // Parses text into scratch's storage and formats it into out's; both are bounded by their
    // capacity. A placeholder left open at the end takes the next of the 8 id slots, whose id
    // is 0.
    static void GetString(CVector<char>& out, CVector<char>& scratch, const char* text,
                          const CVector<const CLocalizationParameter*>& parameters);

    // The same with an N-byte scratch on the stack; an empty text formats as the empty text.
    template <int N>
    static void GetString(CVector<char>& out, const char* text,
                          const CVector<const CLocalizationParameter*>& parameters)
    {
        CStaticArray<char, N> scratch;
        GetString(out, scratch, text, parameters);
    }
};
