#pragma once
// Turns a text with named placeholders ("Hello {name}!") into a printf format with one %s per
// placeholder plus the placeholders' name ids, and formats such a format with named values.

#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"

class CLocalizationParameter;

class CParameterizedStringParser
{
public:
    // The most placeholders a text can hold, and the number of arguments a format gets.
    static const int MAX_PLACEHOLDERS = 8;
    // A placeholder name keeps at most this many bytes; the rest of a longer name is dropped.
    static const int MAX_NAME_LENGTH = 127;

    // Converts the first length bytes of text into out, which has room for outSize bytes
    // including the NUL (a longer result is cut). Stores up to maxIds name ids and their
    // number in count. Percent signs are doubled; at most 8 placeholders become %s, later ones
    // print nothing. False, with count 0 and out untouched, when length is below 1 or there
    // is no room.
    static bool Parse(char* out, int outSize, const char* text, int length, CStringId* ids, int& count, int maxIds);

    // Formats into out's storage (its capacity bounds the write): each id takes the text of
    // the first parameter of that name, "(MISSING_PARAM)" when there is none. A null format
    // gives the empty text; a format that is not one of Parse's (other conversions, more
    // than 8 arguments) is refused with the empty text.
    static void GetString(CVector<char>& out, const char* format, const CVector<CStringId>& ids,
                          const CVector<const CLocalizationParameter*>& parameters);
    static void GetString(char* out, int outSize, const char* format, const CStringId* ids, int idCount,
                          const CVector<const CLocalizationParameter*>& parameters);

    // Copies the text into out's storage, cut to fit; "" for null.
    static void CopyString(CVector<char>& out, const char* text);
};
