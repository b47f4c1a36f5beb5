#pragma once
// The base of named enumeration classes: each value is a static object of the derived class,
// compared by identity. Every value links itself at the head of its class's list when it is
// made, so the list runs newest first and can be walked to find a value by name.

namespace WexmoorCommon
{
template <typename T>
class EnumBase
{
public:
    EnumBase(const EnumBase&) = delete;
    EnumBase& operator=(const EnumBase&) = delete;

    const char* GetName() const { return name; }
    // The value made before this one, or null for the oldest.
    const T* GetNext() const { return static_cast<const T*>(next); }
    // The newest value of the class, or null before any exists.
    static const T* GetFirst() { return static_cast<const T*>(mFirst); }

protected:
    explicit EnumBase(const char* name) : name(name), next(mFirst) { mFirst = this; }
    // Values live until the program ends; one that goes earlier leaves the list first.
    ~EnumBase()
    {
        for (EnumBase** link = &mFirst; *link != nullptr; link = &(*link)->next)
        {
            if (*link == this)
            {
                *link = next;
                break;
            }
        }
    }

private:
    const char* name;
    // Held as the base: a value links itself while its derived part is not yet built.
    EnumBase* next;
    // Constant-initialised, so values in static objects of any file can link themselves.
    static inline EnumBase* mFirst = nullptr;
};
} // namespace WexmoorCommon
