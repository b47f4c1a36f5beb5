#pragma once
// A CVector whose n elements are all present from construction (size = capacity = n).

#include "core/containers/CVector.h"

template <typename T>
class CArray : public CVector<T>
{
public:
    explicit CArray(int n) : CVector<T>(n) { this->Resize(n); }
};
