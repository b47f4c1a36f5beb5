#pragma once
// Standard Base64 ("+/" alphabet, "=" padding, no line breaks) for receipts and other binary
// records that travel as text.

#include "core/strings/CString.h"

#include <string>

class CBase64
{
public:
    // Exactly 4 * ((size + 2) / 3) characters; no bytes give an empty text.
    static CString Encode(const void* data, unsigned int size);
    // False for any text that is not padded standard Base64 (length a multiple of 4, padding
    // only at the end); out is then empty.
    static bool Decode(const char* text, std::string& out);
};
