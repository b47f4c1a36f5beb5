#include "robotlegs/ServiceLocator.h"

#include "core/strings/CStringId.h"

#include <cstdint>
#include <utility>

namespace Robotlegs
{
ServiceLocator::Singleton::~Singleton()
{
    void* object = instance;
    instance = nullptr;
    if (deleter)
        deleter(object);
}

ServiceLocator::Singleton::Singleton(Singleton&& other) noexcept
    : instance(other.instance), deleter(std::move(other.deleter))
{
    other.instance = nullptr;
    other.deleter = nullptr;
}

ServiceLocator::ServiceLocator() : epoch(NextEpoch()) {}

unsigned long long ServiceLocator::NextEpoch()
{
    static unsigned long long last = 0;
    return ++last;
}

ServiceLocator::~ServiceLocator() { Reset(); }

void* ServiceLocator::ResolveSingleton(const std::type_info& type, SKeptSingleton* kept)
{
    SCachedSingleton& cached = CachedFor(type);
    if (cached.type == &type)
    {
        if (kept != nullptr && cached.instance != nullptr)
            *kept = SKeptSingleton{epoch, cached.instance};
        return cached.instance;
    }
    auto found = singletons.find(std::type_index(type));
    if (found == singletons.end())
    {
        if (!resetting)
            cached = SCachedSingleton{&type, nullptr, true};
        return nullptr;
    }
    if (found->second.instance != nullptr)
    {
        if (!resetting)
        {
            cached = SCachedSingleton{&type, found->second.instance, false};
            if (kept != nullptr)
                *kept = SKeptSingleton{epoch, found->second.instance};
        }
        return found->second.instance;
    }

    void* object = ResolveInstance(type);
    if (object == nullptr)
        return nullptr;
    // The object's constructor may have resolved and registered other types; look again.
    found = singletons.find(std::type_index(type));
    if (found == singletons.end())
        return object;
    if (found->second.instance != nullptr)
    {
        // Made meanwhile by a nested resolution: the first one stays the singleton.
        if (found->second.deleter)
            found->second.deleter(object);
        return found->second.instance;
    }
    found->second.instance = object;
    if (found->second.deleter)
        created.push_back(std::type_index(type));
    return object;
}

void* ServiceLocator::ResolveInstance(const std::type_info& type)
{
    // Factories come with singleton entries: a type without an entry has no factory either.
    const SCachedSingleton& cached = CachedFor(type);
    if (cached.type == &type && cached.absent)
        return nullptr;
    auto found = factories.find(std::type_index(type));
    if (found == factories.end())
        return nullptr;
    // A copy, because the factory may register further types while it runs.
    std::function<void*()> factory = found->second;
    return factory();
}

ServiceLocator::SCachedSingleton& ServiceLocator::CachedFor(const std::type_info& type)
{
    return cache[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % CACHE_SIZE];
}

void ServiceLocator::ForgetAbsentTypes()
{
    for (SCachedSingleton& cached : cache)
    {
        if (cached.absent)
            cached = SCachedSingleton();
    }
}

unsigned int ServiceLocator::ValueKey(const char* name) { return CStringId::CalculateFNV(name); }

void* ServiceLocator::ResolveValueByName(const char* name)
{
    auto found = values.find(ValueKey(name));
    return found != values.end() ? found->second : nullptr;
}

void ServiceLocator::Reset()
{
    // Factories go first so that a destructor resolving a type that is already gone gets
    // null instead of a fresh object nobody owns.
    std::map<std::type_index, std::function<void*()>> oldFactories;
    oldFactories.swap(factories);
    resetting = true;
    epoch = NextEpoch();
    for (SCachedSingleton& cached : cache)
        cached = SCachedSingleton();

    // Newest first: an object made later may hold on to one made before it.
    while (!created.empty())
    {
        std::type_index type = created.back();
        created.pop_back();
        auto found = singletons.find(type);
        if (found == singletons.end())
            continue;
        Singleton entry(std::move(found->second));
        singletons.erase(found);
        // entry's destructor deletes the object here, while the older ones still exist.
    }
    singletons.clear();
    values.clear();
    resetting = false;
}
} // namespace Robotlegs
