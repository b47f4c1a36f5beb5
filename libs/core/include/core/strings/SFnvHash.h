#pragma once
// Compile-time form of the name-id hash for string literals: the hash of the bytes up to and
// including the first NUL (the last byte of the array ends it in any case), equal to the
// run-time id of the same text.

#include "core/strings/CFnv.h"

// FNV over exactly the first L bytes of the array, without looking for a NUL.
template <unsigned int N, unsigned int L>
struct SFnvHashImplementation
{
    static_assert(L <= N, "prefix longer than the text");

    static constexpr unsigned int Hash(const char (&text)[N])
    {
        unsigned int hash = CFnv::BASIS;
        for (unsigned int i = 0; i < L; ++i)
            hash = CFnv::Step(hash, text[i]);
        return hash;
    }
};

// Starts at index I; the bytes before I hold no NUL.
template <unsigned int N, unsigned int I = 0>
struct SFnvHash
{
    static constexpr unsigned int Hash(const char (&text)[N])
    {
        unsigned int hash = SFnvHashImplementation<N, I>::Hash(text);
        for (unsigned int i = I; i < N; ++i)
        {
            hash = CFnv::Step(hash, text[i]);
            if (text[i] == '\0')
                break;
        }
        return hash;
    }
};
