#pragma once
// The growable array behind every list of the engine and the game. Elements are copied by
// assignment; every storage slot holds a constructed element from allocation until the whole
// storage is released, so a removed element stays in the slot past the end until overwritten.
// Indices are not checked.

#include "core/base/CLog.h"

template <typename T>
class CVector
{
public:
    CVector() : data(nullptr), capacity(0), size(0), flags(0) {}

    explicit CVector(int capacity) : data(nullptr), capacity(0), size(0), flags(0)
    {
        if (capacity > 0)
        {
            data = new T[capacity]();
            this->capacity = capacity;
        }
    }

    CVector(const CVector& other) : data(nullptr), capacity(0), size(0), flags(0)
    {
        if (other.capacity > 0)
        {
            data = new T[other.capacity]();
            capacity = other.capacity;
        }
        for (int i = 0; i < other.size; ++i)
            data[i] = other.data[i];
        size = other.size;
    }

    ~CVector()
    {
        if (!(flags & FLAG_NOT_OWNED))
            delete[] data;
        data = nullptr;
    }

    CVector& operator=(const CVector& other)
    {
        if (&other == this)
            return *this;
        if ((flags & FLAG_NOT_OWNED) && other.size <= capacity)
        {
            // Inline storage is filled in place; its capacity never changes.
            for (int i = 0; i < other.size; ++i)
                data[i] = other.data[i];
            size = other.size;
            return *this;
        }
        T* storage = other.capacity > 0 ? new T[other.capacity]() : nullptr;
        for (int i = 0; i < other.size; ++i)
            storage[i] = other.data[i];
        ReleaseStorage(other.capacity);
        data = storage;
        capacity = other.capacity;
        size = other.size;
        return *this;
    }

    // Returns the index of the new element.
    int PushBack(const T& value)
    {
        if (size == capacity)
        {
            // The value may live in the storage that growing releases.
            T copy;
            copy = value;
            Resize();
            data[size] = copy;
        }
        else
        {
            data[size] = value;
        }
        return size++;
    }

    // Appends the slot past the end as it stands, without assigning to it: what a Clear left
    // there, or a fresh default where the storage grew. A list of lists refilled every turn
    // keeps the inner lists' storage instead of copying into new storage each time.
    T& PushBackKept()
    {
        if (size == capacity)
            Resize();
        return data[size++];
    }

    void Insert(int index, const T& value)
    {
        // The value may live in the storage and be moved by the shift.
        T copy;
        copy = value;
        if (size == capacity)
            Resize();
        for (int i = size; i > index; --i)
            data[i] = data[i - 1];
        data[index] = copy;
        ++size;
    }

    // Keeps the order of the remaining elements.
    void RemoveElement(int index)
    {
        --size;
        for (int i = index; i < size; ++i)
            data[i] = data[i + 1];
    }

    // Constant time; the last element takes the removed one's place.
    void RemoveElementReplaceWithLast(int index)
    {
        data[index] = data[size - 1];
        --size;
    }

    // The growth step of a full vector: 16 slots for an empty one, otherwise twice the size.
    void Resize()
    {
        if (size != capacity)
            return;
        Reserve(size > 0 ? 2 * size : 16);
    }

    void Reserve(int n)
    {
        if (capacity >= n)
            return;
        Reallocate(n, size);
    }

    // Elements that join the vector are always fresh defaults; shrinking only cuts.
    void Resize(int n)
    {
        if (n == size)
            return;
        const int oldSize = size;
        if (n > capacity)
            Reallocate(n, oldSize < n ? oldSize : n);
        size = n;
        for (int i = oldSize; i < n; ++i)
            data[i] = T();
    }

    void Clear() { size = 0; }
    int GetSize() const { return size; }
    int GetCapacity() const { return capacity; }

    T& operator[](int index) { return data[index]; }
    const T& operator[](int index) const { return data[index]; }
    T* GetData() { return data; }
    const T* GetData() const { return data; }

    T* begin() { return data; }
    T* end() { return data + size; }
    const T* begin() const { return data; }
    const T* end() const { return data + size; }

protected:
    enum
    {
        FLAG_NOT_OWNED = 1
    };

    // A header over storage the caller owns (the inline array of a static container).
    CVector(T* storage, int capacity) : data(storage), capacity(capacity), size(0), flags(FLAG_NOT_OWNED) {}

private:
    // Moves the first keep elements into new heap storage of n slots.
    void Reallocate(int n, int keep)
    {
        T* storage = new T[n]();
        for (int i = 0; i < keep; ++i)
            storage[i] = data[i];
        ReleaseStorage(n);
        data = storage;
        capacity = n;
    }

    // Inline storage is never released; a container that outgrows it continues on the heap.
    void ReleaseStorage(int needed)
    {
        if (flags & FLAG_NOT_OWNED)
        {
            CLog::Warning("CVector: %d elements needed in inline storage of %d; moving to the heap", needed, capacity);
            flags &= static_cast<unsigned char>(~FLAG_NOT_OWNED);
            return;
        }
        delete[] data;
    }

    T* data;
    int capacity;
    int size;
    unsigned char flags;
};
