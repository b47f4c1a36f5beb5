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
