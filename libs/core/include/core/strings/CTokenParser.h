#pragma once
// Splits a text into words, numbers and double-quoted strings, for the development command
// line and the particle effect files.

#include "core/base/IUncopyable.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"

class CTokenParser : private IUncopyable
{
public:
    enum ETokenKind
    {
        TOKEN_WORD = 1,
        TOKEN_NUMBER = 2,
        TOKEN_STRING = 3,
    };

    struct SToken
    {
        int kind;
        float number; // numbers only, else 0
        CString text; // words and strings only, else null
    };

    CTokenParser() {}
    ~CTokenParser();

    // Appends the tokens of the buffer in text order.
    void Tokenize(const unsigned char* data, unsigned int length);

    // A string token when data opens a non-empty pair of double quotes (no escapes; line
    // breaks belong to the contents), else null.
    static SToken* ReadStringToken(const unsigned char* data, unsigned int length, unsigned int& consumed);
    // The bytes up to the next whitespace: a number when they read as a float, else a word.
    static SToken* ReadToken(const unsigned char* data, unsigned int length, unsigned int& consumed);

    const CVector<SToken*>& GetTokens() const { return tokens; }

private:
    CVector<SToken*> tokens;
};
