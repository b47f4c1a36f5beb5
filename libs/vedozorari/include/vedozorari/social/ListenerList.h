#pragma once
// The listener lists of a social session and its parts: a listener is kept once, and is told
// in the order it came until it is removed; a removal lets the last listener take its place.

#include "core/containers/CVector.h"

namespace Social
{
template <typename T>
void AddListenerOnce(CVector<T*>& listeners, T* listener)
{
    for (T* known : listeners)
    {
        if (known == listener)
            return;
    }
    listeners.PushBack(listener);
}

template <typename T>
void RemoveListener(CVector<T*>& listeners, T* listener)
{
    for (int i = 0; i < listeners.GetSize(); ++i)
    {
        if (listeners[i] == listener)
        {
            listeners.RemoveElementReplaceWithLast(i);
            return;
        }
    }
}
} // namespace Social
