#pragma once
// Reads JSON text into a parser (usually a Json::CJsonParser) through the engine tokenizer:
// the top level is an object or an array, nesting is limited, block comments are skipped.

#include "json/IJsonParser.h"

#include <string>

namespace Json
{
class CJsonReader
{
public:
    // Deepest nesting of arrays and objects read, and written by the encoder.
    static const int MAX_DEPTH = 20;

    // True when data held one complete document, or nothing but blanks and comments (which
    // gives no root). A syntax error, a document cut short or nesting beyond MAX_DEPTH logs a
    // warning with the byte offset, invalidates the parser and returns false. Null data
    // reads nothing and returns false. Given an error text, the warning goes there instead of
    // the log, for readers of untrusted input that log each kind of fault once.
    static bool Read(IJsonParser& parser, const unsigned char* data, int length, std::string* error = nullptr);
};
} // namespace Json
