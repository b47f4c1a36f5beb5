#pragma once
// Class identities: registries and entities key components, data objects and facets by the
// address of the class's type-name text. The linker keeps one such text per class, so two
// identities are equal exactly when the classes are; the text itself is never compared.

#include <typeinfo>

namespace GenericSwitcher
{
typedef unsigned long ClassIdentity;

template <typename T>
ClassIdentity ClassIdentityOf()
{
    return reinterpret_cast<ClassIdentity>(typeid(T).name());
}

// The identity of the object's most derived class.
template <typename T>
ClassIdentity DynamicClassIdentityOf(const T& object)
{
    return reinterpret_cast<ClassIdentity>(typeid(object).name());
}
} // namespace GenericSwitcher
