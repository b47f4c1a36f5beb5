#pragma once
// A CVector over an inline array of N elements, all present and default from construction:
// fixed tables of ids and flags and character buffers that stay off the heap.

#include "core/containers/CVector.h"

template <typename T, int N>
class CStaticArray : public CVector<T>
{
public:
    CStaticArray() : CVector<T>(items, N) { this->Resize(N); }

    CStaticArray(const CStaticArray& other) : CVector<T>(items, N) { CVector<T>::operator=(other); }

    // Only the elements in use are copied; the inline array is never copied wholesale, since
    // the source's elements may live on the heap.
    CStaticArray& operator=(const CStaticArray& other)
    {
        CVector<T>::operator=(other);
        return *this;
    }
    using CVector<T>::operator=;

private:
    T items[N] = {};
};
