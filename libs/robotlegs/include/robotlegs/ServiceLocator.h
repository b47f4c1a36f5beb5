#pragma once
// The registry through which a context's commands, mediators, models and services find one
// another by interface type. Singletons registered by class are made on first use and owned;
// objects registered as unmanaged, and named values, are only pointed to. The first
// registration of a key wins; later ones are ignored.

#include <functional>
#include <map>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Robotlegs
{
class ServiceLocator
{
public:
    class Singleton
    {
    public:
        Singleton() : instance(nullptr) {}
        Singleton(void* instance, const std::function<void(void*)>& deleter) : instance(instance), deleter(deleter) {}
        ~Singleton();
        Singleton(Singleton&& other) noexcept;
        Singleton& operator=(Singleton&& other) = delete;
        Singleton(const Singleton&) = delete;
        Singleton& operator=(const Singleton&) = delete;

        void* instance;
        // Empty for objects the locator does not own.
        std::function<void(void*)> deleter;
    };

    ServiceLocator();
    ~ServiceLocator();
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    // Impl is made on the first Resolve<I>() and deleted by Reset or the destructor.
    template <typename I, typename Impl>
    void RegisterSingleton()
    {
        static_assert(std::is_base_of_v<I, Impl> || std::is_same_v<I, Impl>, "Impl must be an I");
        const std::type_index key(typeid(I));
        factories.emplace(key, [this]() -> void* { return static_cast<void*>(Factory<I, Impl>()); });
        singletons.emplace(key, Singleton(nullptr, &Deleter<I, Impl>));
        ForgetAbsentTypes();
    }

    // The locator hands object out as I and never deletes it; Impl names its class.
    template <typename I, typename Impl>
    void RegisterUnmanagedSingleton(I* object)
    {
        singletons.emplace(std::type_index(typeid(I)), Singleton(static_cast<void*>(object), nullptr));
        ForgetAbsentTypes();
    }

    template <typename T>
    void RegisterUnmanagedValue(const char* name, T* value)
    {
        values.emplace(ValueKey(name), static_cast<void*>(value));
    }

    // The singleton of T, else a new object from T's factory, else null.
    template <typename T>
    T* Resolve()
    {
        // Commands resolve the same few types on every move: each type keeps the made singleton
        // it last found, for the locator and epoch it came from.
        static SKeptSingleton kept;
        if (kept.epoch == epoch)
            return static_cast<T*>(kept.instance);
        void* object = ResolveSingleton(typeid(T), &kept);
        if (object == nullptr)
            object = ResolveInstance(typeid(T));
        return static_cast<T*>(object);
    }

    // A made singleton found for a type, valid while the locator's epoch is the one noted.
    struct SKeptSingleton
    {
        unsigned long long epoch = 0;
        void* instance = nullptr;
    };

    // The entry's object, made on first use; null for an unknown type. A made singleton found
    // is noted in kept when one is given.
    void* ResolveSingleton(const std::type_info& type, SKeptSingleton* kept = nullptr);
    // A new object from the type's factory on every call, not owned; null without one.
    void* ResolveInstance(const std::type_info& type);

    template <typename T>
    T* ResolveValue(const char* name)
    {
        return static_cast<T*>(ResolveValueByName(name));
    }

    // Deletes the owned singletons, newest first, and forgets every registration.
    void Reset();

    template <typename I, typename Impl>
    I* Factory()
    {
        if constexpr (std::is_constructible_v<Impl, ServiceLocator&>)
            return new Impl(*this);
        else
            return new Impl();
    }

    // Deletes what Factory<I, Impl> made; the pointer is held as an I.
    template <typename I, typename Impl>
    static void Deleter(void* object)
    {
        if (object != nullptr)
            delete static_cast<Impl*>(static_cast<I*>(object));
    }

private:
    static unsigned int ValueKey(const char* name);
    void* ResolveValueByName(const char* name);

    // Called by every registration: a type noted as absent may be there now.
    void ForgetAbsentTypes();

    // The singletons found lately, by the address of their type's info: commands resolve the
    // same few types on every move, and the map compares type names. A made singleton stays
    // until Reset, which empties this and fills nothing while it runs. Types asked for but not
    // registered (optional models) are noted as absent until the next registration.
    struct SCachedSingleton
    {
        const std::type_info* type = nullptr;
        void* instance = nullptr;
        bool absent = false;
    };
    SCachedSingleton& CachedFor(const std::type_info& type);
    static constexpr unsigned int CACHE_SIZE = 256;
    SCachedSingleton cache[CACHE_SIZE];
    bool resetting = false;
    // Never 0 and never repeated, by any locator: a new one at the address of one gone, or a
    // locator after its Reset, finds none of the singletons kept before.
    unsigned long long epoch;
    static unsigned long long NextEpoch();

    std::map<std::type_index, std::function<void*()>> factories;
    std::map<std::type_index, Singleton> singletons;
    std::map<unsigned int, void*> values;
    // Owned singletons in the order they came into being.
    std::vector<std::type_index> created;
};
} // namespace Robotlegs
