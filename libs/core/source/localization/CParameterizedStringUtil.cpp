/*
 * Fills in a localized text in two passes: Parse turns the text into a working form in scratch
 * plus a list of ids, then GetString combines both with the parameters and writes to out. The ids
 * live on the stack, so nothing carries over between calls, but scratch needs capacity beforehand.
 */
#include "core/localization/CParameterizedStringUtil.h"

#include "core/strings/qvString.h"

void CParameterizedStringUtil::GetString(CVector<char>& out, CVector<char>& scratch, const char* text,
                                         const CVector<const CLocalizationParameter*>& parameters)
{
    if (scratch.GetData() == nullptr || scratch.GetCapacity() < 1)
    {
        CParameterizedStringParser::CopyString(out, "");
        return;
    }
    scratch[0] = '\0';
    CStringId ids[CParameterizedStringParser::MAX_PLACEHOLDERS];
    int count = 0;
    // A null text is parsed with length 0, so its length is never measured.
    const int length = text != nullptr ? static_cast<int>(qvStrLen(text)) : 0;
    CParameterizedStringParser::Parse(scratch.GetData(), scratch.GetCapacity(), text, length, ids, count,
                                      CParameterizedStringParser::MAX_PLACEHOLDERS);
    // All 8 slots: an open placeholder at the end reads the slot after the recorded ones.
    CParameterizedStringParser::GetString(out.GetData(), out.GetCapacity(), scratch.GetData(), ids,
                                          CParameterizedStringParser::MAX_PLACEHOLDERS, parameters);
}
