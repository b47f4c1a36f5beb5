#pragma once
// Engine vectors written as lists in tests.

#include "core/containers/CVector.h"

#include <initializer_list>

// A vector of the values given, in order.
template <typename T>
CVector<T> MakeVector(std::initializer_list<T> values)
{
    CVector<T> result;
    for (const T& value : values)
        result.PushBack(value);
    return result;
}

// Board object ids, as the playback's steps name them.
inline CVector<unsigned int> ObjectIds(std::initializer_list<unsigned int> ids) { return MakeVector(ids); }
