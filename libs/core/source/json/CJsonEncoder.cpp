/*
 * Turns a CJsonNode tree into compact JSON text, appended to a single string. AppendNode recurses
 * through the containers and picks a writer by node type, with names and strings going through a
 * shared escape table. Nesting is limited to the depth the reader uses, and a deeper tree gives an
 * empty string instead of partial text. Escape applies the same table to bare text, without
 * quotes.
 */
#include "json/CJsonEncoder.h"

#include "core/base/CLog.h"
#include "core/strings/qvString.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonReader.h"

#include <charconv>
#include <cmath>

namespace Json
{
namespace
{
// 0 for bytes written as they are, else the letter after the backslash ('u' for \u00XX).
struct SEscapeTable
{
    char letter[256];
};

// The order matters: the loop marks the control bytes below 0x20 as 'u', then the ones with a
// short form overwrite their entry. Bytes from 0x80 up stay 0, so UTF-8 passes through unchanged.
constexpr SEscapeTable BuildEscapes()
{
    SEscapeTable t{};
    for (int c = 0; c < 0x20; ++c)
        t.letter[c] = 'u';
    t.letter['\b'] = 'b';
    t.letter['\t'] = 't';
    t.letter['\n'] = 'n';
    t.letter['\f'] = 'f';
    t.letter['\r'] = 'r';
    t.letter['"'] = '"';
    t.letter['\\'] = '\\';
    t.letter['/'] = '/';
    return t;
}

constexpr SEscapeTable escapes = BuildEscapes();

void AppendEscaped(std::string& out, const char* text, size_t length)
{
    static const char hexDigits[] = "0123456789abcdef";
    size_t plain = 0;
    for (size_t i = 0; i < length; ++i)
    {
        // A plain char may be negative and would index before the table.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const char letter = escapes.letter[c];
        if (letter == 0)
            continue;
        // Unescaped bytes are copied in runs. For a"b the quote at i = 1 flushes "a" and sets
        // plain to 2, and the append after the loop writes "b".
        out.append(text + plain, i - plain);
        plain = i + 1;
        out.push_back('\\');
        out.push_back(letter);
        if (letter == 'u')
        {
            out.append("00", 2);
            out.push_back(hexDigits[c >> 4]);
            out.push_back(hexDigits[c & 0xF]);
        }
    }
    out.append(text + plain, length - plain);
}

// A null text is written as an empty string, not as the JSON null.
void AppendQuoted(std::string& out, const char* text)
{
    out.push_back('"');
    if (text != nullptr)
        AppendEscaped(out, text, qvStrLen(text));
    out.push_back('"');
}

void AppendInteger(std::string& out, long long value)
{
    // The longest value, the minimum of long long, takes 20 characters, so the conversion always
    // fits.
    char buffer[24];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, static_cast<size_t>(r.ptr - buffer));
}

void AppendDouble(std::string& out, double value)
{
    // NaN and the infinities are handled first because to_chars would write them as words that
    // JSON does not have.
    if (std::isnan(value))
    {
        CLog::Warning("CJsonEncoder: NaN has no JSON form; written as null");
        out.append("null");
        return;
    }
    if (std::isinf(value))
    {
        // Beyond the double range, so any reader that rounds like strtod gets the infinity back.
        out.append(value < 0 ? "-1e999" : "1e999");
        return;
    }
    // The shortest text that reads back as exactly this double.
    char buffer[32];
    // to_chars writes no terminator, so the length comes from the end pointer it returns.
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), value);
    const size_t length = static_cast<size_t>(r.ptr - buffer);
    out.append(buffer, length);
    // 3.0 comes out as "3" and gets ".0" added, while 1e30 comes out as "1e+30" and is left alone.
    for (size_t i = 0; i < length; ++i)
    {
        if (buffer[i] == '.' || buffer[i] == 'e')
            return;
    }
    // Without a point or an exponent the text would read back as an integer.
    out.append(".0");
}

bool AppendNode(std::string& out, const CJsonNode& node, int depth)
{
    switch (node.GetType())
    {
    case CJsonNode::JSON_STRING:
        AppendQuoted(out, node.GetString());
        return true;
    case CJsonNode::JSON_INTEGER:
        AppendInteger(out, node.GetInteger());
        return true;
    case CJsonNode::JSON_DOUBLE:
        AppendDouble(out, node.GetDouble());
        return true;
    case CJsonNode::JSON_BOOL:
        out.append(node.GetBool() ? "true" : "false");
        return true;
    case CJsonNode::JSON_NULL:
        out.append("null");
        return true;
    case CJsonNode::JSON_OBJECT:
    {
        // depth counts the containers already open around this one, starting at 0 for the root, so
        // exactly MAX_DEPTH nested levels pass. Scalars need no check as they do not recurse.
        if (depth >= CJsonReader::MAX_DEPTH)
            return false;
        out.push_back('{');
        bool first = true;
        for (const CJsonNamedNode* member : *node.GetObject())
        {
            if (!first)
                out.push_back(',');
            first = false;
            AppendQuoted(out, member->GetName());
            out.push_back(':');
            // A member added without a node has no value to write.
            if (member->GetValue() == nullptr)
                out.append("null");
            else if (!AppendNode(out, *member->GetValue(), depth + 1))
                return false;
        }
        out.push_back('}');
        return true;
    }
    case CJsonNode::JSON_ARRAY:
    {
        if (depth >= CJsonReader::MAX_DEPTH)
            return false;
        out.push_back('[');
        bool first = true;
        for (const CJsonNode* element : *node.GetArray())
        {
            if (!first)
                out.push_back(',');
            first = false;
            if (!AppendNode(out, *element, depth + 1))
                return false;
        }
        out.push_back(']');
        return true;
    }
    }
    return true;
}
} // namespace

std::string CJsonEncoder::Encode(const CJsonNode& node)
{
    std::string out;
    if (!AppendNode(out, node, 0))
    {
        CLog::Error("CJsonEncoder: tree nested deeper than %d; nothing written", CJsonReader::MAX_DEPTH);
        return std::string();
    }
    return out;
}

std::string CJsonEncoder::Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text.data(), text.size());
    return out;
}
} // namespace Json
