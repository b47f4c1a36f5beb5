#pragma once
// Searches, tests and conversions on (text, length) spans, so that loaders can look at tokens
// inside a file buffer without copying them.

namespace StringUtil
{
// A new array copy of a NUL-terminated text (free with delete[]); null for null.
char* Copy(const char* text);
// A new array holding exactly length bytes of data (NULs included) and a terminating NUL;
// null for null data. A negative length copies nothing.
char* Copy(const char* data, int length);

// The whitespace of every text parser in the system: tab, line feed, carriage return, space.
bool IsEol(unsigned char c);
bool IsWhiteSpace(unsigned char c);

// Digits with an optional leading '-' (a '-' alone is not a number).
bool IsInt(const char* data, int length);
// Digits with at most one '.' and an optional leading '-'; no exponent form.
bool IsFloat(const char* data, int length);
// Only the first 63 bytes of the span are converted.
int Atoi(const char* data, int length);
float Atof(const char* data, int length);

// The length selects the word ("true" for 4, "false" for 5); the whole NUL-terminated text
// must equal it.
bool IsBool(const char* text, int length);
bool GetBool(const char* text, int length);

// Offset from begin of the first occurrence of pattern, or -1 (also for an empty pattern).
// A match may include the byte at end, so the text must be readable up to end inclusive.
int Find(const char* begin, const char* end, const char* pattern);
int Find(const char* text, const char* pattern);
// Offset of the last occurrence that starts before end, or -1. The comparison may read past
// end, so the span must lie inside a NUL-terminated text.
int FindLast(const char* begin, const char* end, const char* pattern);
int FindLast(const char* text, const char* pattern);

bool StartsWith(const char* text, const char* prefix);
} // namespace StringUtil
