#pragma once
// A registry of factories by key: a JSON key, the name id of a class, or a class identity, each
// giving a new object of one interface. Libraries fill a registry in its constructor and the
// game adds its own kinds to the same registry.

#include "core/base/SP.h"

#include <functional>
#include <map>
#include <utility>

namespace WexmoorCommon
{
template <typename I, typename Key>
class TypeMapping
{
public:
    typedef std::function<SP<I>()> Factory;

    virtual ~TypeMapping() {}

    // T is made with its default constructor. A key already present keeps its first factory;
    // the result tells whether this one was taken.
    template <typename T>
    bool AddTypeMapping(const Key& key)
    {
        return AddTypeMapping(key, []() { return SP<I>(new T()); });
    }

    bool AddTypeMapping(const Key& key, Factory factory) { return factories.emplace(key, std::move(factory)).second; }

    bool HasTypeMapping(const Key& key) const { return factories.find(key) != factories.end(); }

    // A new object from the key's factory, or an empty SP for a key nobody registered.
    SP<I> CreateMappedType(const Key& key) const
    {
        const typename std::map<Key, Factory>::const_iterator found = factories.find(key);
        if (found == factories.end())
            return SP<I>();
        return found->second();
    }

private:
    std::map<Key, Factory> factories;
};
} // namespace WexmoorCommon
