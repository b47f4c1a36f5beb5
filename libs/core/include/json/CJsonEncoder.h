#pragma once
// Writes a Json::CJsonNode tree as compact JSON text (no whitespace), the format of every
// state file and backend request the system writes. Json::CJsonReader reads all of it back.

#include <sstream>
#include <string>

namespace Json
{
class CJsonNode;

class CJsonEncoder
{
public:
    // The text of node and everything below it. Doubles are written so that they read back
    // as the same double (a whole number keeps a ".0"; infinities as +-1e999; NaN, which JSON
    // cannot hold, as null). A tree nested deeper than CJsonReader::MAX_DEPTH is refused: the
    // result is empty and an error is logged.
    static std::string Encode(const CJsonNode& node);
    // The text escaped for use between double quotes (member names as well as values):
    // quote, backslash and slash, and every control byte below 0x20. Other bytes, UTF-8
    // included, stay as they are.
    static std::string Escape(const std::string& text);
};

// The text of a number as a default-constructed output string stream writes it.
template <typename T>
std::string ToString(T value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}
} // namespace Json
