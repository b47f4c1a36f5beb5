#pragma once
// The key of every registry, event type, resource and property: a 32-bit hash of a name.
// Ids of literals are computed by the compiler and equal the run-time id of the same text.

#include "core/strings/SFnvHash.h"

#include <type_traits>

class CStringId
{
public:
    constexpr CStringId() : id(0) {}

    // A run-time name; a null name gives 0.
    template <typename T, std::enable_if_t<std::is_same_v<T, const char*> || std::is_same_v<T, char*>, int> = 0>
    CStringId(T name) : id(CalculateFNV(name))
    {
    }

    // A string literal (or a character array holding a NUL-terminated name).
    template <unsigned int N>
    constexpr CStringId(const char (&text)[N]) : id(SFnvHash<N>::Hash(text))
    {
    }

    static constexpr CStringId FromValue(unsigned int value)
    {
        CStringId result;
        result.id = value;
        return result;
    }

    // 0 for null, otherwise the hash of the text and its terminating NUL.
    static unsigned int CalculateFNV(const char* name);
    // The id of a span that is not NUL-terminated: the span's bytes followed by one NUL.
    static unsigned int CalculateFNV(const char* data, unsigned int length);

    constexpr unsigned int GetId() const { return id; }
    constexpr bool IsNull() const { return id == 0; }

    constexpr bool operator==(const CStringId& other) const { return id == other.id; }
    constexpr bool operator!=(const CStringId& other) const { return id != other.id; }
    constexpr bool operator<(const CStringId& other) const { return id < other.id; }

private:
    unsigned int id;
};
