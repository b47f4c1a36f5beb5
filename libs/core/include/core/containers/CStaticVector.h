#pragma once
// A CVector over an inline array of N elements, keeping short lists off the heap. Callers keep
// within N; a vector pushed past N carries on in heap storage rather than overrun its array.

#include "core/containers/CVector.h"

template <typename T, int N>
class CStaticVector : public CVector<T>
{
public:
    CStaticVector() : CVector<T>(items, N) {}

    CStaticVector(const CStaticVector& other) : CVector<T>(items, N) { CVector<T>::operator=(other); }

    // Only the elements in use are copied; the inline array is never copied wholesale, since
    // the source's elements may live on the heap.
    CStaticVector& operator=(const CStaticVector& other)
    {
        CVector<T>::operator=(other);
        return *this;
    }
    using CVector<T>::operator=;

private:
    T items[N] = {};
};
