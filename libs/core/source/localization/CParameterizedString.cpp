#include "core/localization/CParameterizedString.h"

#include "core/localization/CParameterizedStringParser.h"
#include "core/strings/qvString.h"

void CParameterizedString::Set(const char* text)
{
    parameterIds.Clear();
    const int length = text != nullptr ? static_cast<int>(qvStrLen(text)) : 0;
    int percents = 0;
    for (int i = 0; i < length; ++i)
    {
        if (text[i] == '%')
            ++percents;
    }
    // Each percent sign doubles and a brace left open at the end still writes %s: the result
    // needs at most length + percents + 1 bytes and its NUL.
    const int size = length + percents + 2;
    char* scratch = new char[static_cast<size_t>(size)];
    CStringId ids[CParameterizedStringParser::MAX_PLACEHOLDERS];
    int count = 0;
    if (CParameterizedStringParser::Parse(scratch, size, text, length, ids, count,
                                          CParameterizedStringParser::MAX_PLACEHOLDERS))
    {
        for (int i = 0; i < count; ++i)
            parameterIds.PushBack(ids[i]);
        format.Set(scratch);
    }
    else
    {
        format = CString();
    }
    delete[] scratch;
}
