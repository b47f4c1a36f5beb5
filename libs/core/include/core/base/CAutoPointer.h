#pragma once
// Single ownership: deletes its object when given another one and when it goes.

template <typename T>
class CAutoPointer
{
public:
    CAutoPointer() : object(nullptr) {}
    explicit CAutoPointer(T* owned) : object(owned) {}
    ~CAutoPointer()
    {
        delete object;
        object = nullptr;
    }

    // Only ever constructed in place and assigned raw pointers: a copy would delete twice.
    CAutoPointer(const CAutoPointer&) = delete;
    CAutoPointer& operator=(const CAutoPointer&) = delete;

    // Assigning the held pointer again keeps it; any other pointer replaces and deletes it.
    CAutoPointer& operator=(T* owned)
    {
        if (owned == object)
            return *this;
        // Hold the new object first, so the old one's destructor never sees itself here.
        T* old = object;
        object = owned;
        delete old;
        return *this;
    }

    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* Get() const { return object; }
    bool IsNull() const { return object == nullptr; }

private:
    T* object;
};
