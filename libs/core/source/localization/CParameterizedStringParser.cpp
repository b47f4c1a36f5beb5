/*
 * Turns texts with {name} placeholders into printf formats and fills those in. Parse writes the
 * format and collects the names in placeholder order; GetString looks each name up among the
 * parameters and hands the texts to snprintf by position. Because the format drives a variadic
 * call, it is checked again before use. Output is cut to the buffer it goes into.
 */
#include "core/localization/CParameterizedStringParser.h"

#include "core/base/CLog.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/strings/qvString.h"

namespace
{
const char* const MISSING_PARAM = "(MISSING_PARAM)";

// Writes bytes while room is left for the terminating NUL.
class CBoundedWriter
{
public:
    CBoundedWriter(char* out, int size) : out(out), size(size), position(0), full(false) {}

    // The first byte that does not fit ends the writing: the text is cut, not holed.
    void Put(char c)
    {
        // Once full is set it stays set, so a short byte cannot slip in after a pair that did not
        // fit.
        if (!full && position < size - 1)
            out[position++] = c;
        else
            full = true;
    }
    // Both or neither, so a cut never leaves half of a %% or %s behind.
    void PutPair(char a, char b)
    {
        // Needs room for two bytes and the NUL: with size 4, a pair fits at position 1 but not at
        // 2.
        if (!full && position < size - 2)
        {
            out[position++] = a;
            out[position++] = b;
        }
        else
        {
            full = true;
        }
    }
    void Terminate() { out[position < size ? position : size - 1] = '\0'; }

private:
    char* out;
    int size;
    int position;
    bool full;
};

// Only what Parse writes is accepted: %% and at most 8 %s.
bool IsSafeFormat(const char* format)
{
    int arguments = 0;
    for (const char* p = format; *p != '\0'; ++p)
    {
        if (*p != '%')
            continue;
        // Moves to the byte after the percent sign. If that is the NUL, the check below refuses
        // the format before the loop could step past the end.
        ++p;
        if (*p == '%')
            continue;
        if (*p != 's' || ++arguments > CParameterizedStringParser::MAX_PLACEHOLDERS)
            return false;
    }
    return true;
}
} // namespace

// "Hi {name}, 5%" becomes "Hi %s, 5%%" with one id for "name". Empty input returns false and
// leaves out unwritten, so callers must not use it then.
bool CParameterizedStringParser::Parse(char* out, int outSize, const char* text, int length, CStringId* ids, int& count,
                                       int maxIds)
{
    count = 0;
    if (length < 1 || text == nullptr || out == nullptr || outSize < 1)
        return false;
    CBoundedWriter writer(out, outSize);
    char name[MAX_NAME_LENGTH + 1];
    int nameLength = 0;
    int placeholders = 0;
    bool inBraces = false;
    for (int i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (!inBraces)
        {
            if (c == '%')
            {
                writer.PutPair('%', '%');
            }
            else if (c == '{')
            {
                // The %s is written at the opening brace. If the brace is never closed, no id
                // follows and GetString prints nothing there.
                nameLength = 0;
                inBraces = true;
                // Only 8 arguments exist: a ninth placeholder prints nothing rather than read
                // past them.
                if (placeholders < MAX_PLACEHOLDERS)
                {
                    writer.PutPair('%', 's');
                }
                ++placeholders;
            }
            else
            {
                writer.Put(c);
            }
            continue;
        }
        if (c == '}')
        {
            inBraces = false;
            // Braces do not nest, so ids are added in the same order as the %s they belong to.
            if (count < maxIds && ids != nullptr)
            {
                name[nameLength] = '\0';
                ids[count++] = CStringId(static_cast<const char*>(name));
            }
        }
        else if (c != '%' && nameLength < MAX_NAME_LENGTH)
        {
            // Percent signs are dropped from names and long names are cut, so a parameter must
            // carry the shortened name to match.
            name[nameLength++] = c;
        }
    }
    writer.Terminate();
    return true;
}

// Uses the vector as a raw buffer up to its capacity; its size is not changed.
void CParameterizedStringParser::GetString(CVector<char>& out, const char* format, const CVector<CStringId>& ids,
                                           const CVector<const CLocalizationParameter*>& parameters)
{
    GetString(out.GetData(), out.GetCapacity(), format, ids.GetData(), ids.GetSize(), parameters);
}

void CParameterizedStringParser::GetString(char* out, int outSize, const char* format, const CStringId* ids,
                                           int idCount, const CVector<const CLocalizationParameter*>& parameters)
{
    if (out == nullptr || outSize < 1)
        return;
    if (format == nullptr)
    {
        out[0] = '\0';
        return;
    }
    if (!IsSafeFormat(format))
    {
        CLog::Error("Parameterized string: refused format \"%.64s\"", format);
        out[0] = '\0';
        return;
    }
    // The call below passes all eight arguments whatever the format uses, so each slot needs a
    // valid string.
    const char* arguments[MAX_PLACEHOLDERS];
    for (int i = 0; i < MAX_PLACEHOLDERS; ++i)
        arguments[i] = "";
    for (int i = 0; i < idCount && i < MAX_PLACEHOLDERS; ++i)
    {
        // Stays if no parameter has this name. A parameter with null text prints nothing instead,
        // and the first of several with the same name wins.
        arguments[i] = MISSING_PARAM;
        for (const CLocalizationParameter* parameter : parameters)
        {
            if (parameter != nullptr && parameter->GetName() == ids[i])
            {
                arguments[i] = parameter->GetText() != nullptr ? parameter->GetText() : "";
                break;
            }
        }
    }
    const int result =
        GetSnprintf()(out, static_cast<size_t>(outSize), format, arguments[0], arguments[1], arguments[2], arguments[3],
                      arguments[4], arguments[5], arguments[6], arguments[7]);
    qvNullTerminateSnprintf(result, outSize, out);
}

// Copies plain text without reading it as a format, so percent signs pass through unchanged. A
// null text gives an empty string.
void CParameterizedStringParser::CopyString(CVector<char>& out, const char* text)
{
    if (out.GetData() == nullptr || out.GetCapacity() < 1)
        return;
    CBoundedWriter writer(out.GetData(), out.GetCapacity());
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p)
        writer.Put(*p);
    writer.Terminate();
}
