#pragma once
// Shared ownership for objects held by several owners (models, views, scene objects, textures).
// The count lives in a counter that deletes the object as the type it was made with, so a
// base-type SP needs no virtual destructor. MakeSP puts object and counter in one allocation;
// SP(new T) makes two. Counting is not atomic: main thread only.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define SP_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SP_POOL_POISONS 1
#endif
#endif
#if defined(SP_POOL_POISONS)
#include <sanitizer/asan_interface.h>
#endif

namespace SPImplementation
{
class RCBase
{
public:
    constexpr RCBase(int count, int keep) : count(count), keep(keep) {}

    virtual void DeleteThis() = 0;
    virtual void Destroy(const void* object) const = 0;
    virtual void DestroyAndDeleteThis(const void* object) = 0;
    virtual constexpr ~RCBase() {}

    // Counts wrap instead of overflowing: the null counter starts at the largest int and is
    // incremented by every copy of a null SP.
    void Increase() { count = static_cast<int>(static_cast<unsigned int>(count) + 1u); }
    void Decrease(const void* object)
    {
        count = static_cast<int>(static_cast<unsigned int>(count) - 1u);
        if (count != 0)
            return;
        if (keep != 0)
            Destroy(object);
        else
            DestroyAndDeleteThis(object);
    }

    int count;
    // Nonzero: reaching zero destroys only the object and the counter stays.
    int keep;
};

template <typename T>
class RCType : public RCBase
{
public:
    explicit RCType(T* object) : RCBase(1, 0), object(object) {}

    void DeleteThis() override { delete this; }
    // Deletes the pointer the counter was made with: an SP of a base type may hold a base
    // sub-object at another address (multiple inheritance), which must not be deleted.
    void Destroy(const void*) const override { delete object; }
    void DestroyAndDeleteThis(const void* sharedObject) override
    {
        Destroy(sharedObject);
        DeleteThis();
    }

private:
    T* object;
};

// Counter and object in one block: the object is destroyed when the count reaches zero, and
// the block freed with the counter.
template <typename T>
class RCInline : public RCBase
{
public:
    template <typename... Args>
    explicit RCInline(Args&&... args) : RCBase(1, 0)
    {
        ::new (static_cast<void*>(storage)) T(std::forward<Args>(args)...);
    }

    T* GetObject() { return std::launder(reinterpret_cast<T*>(storage)); }

    void DeleteThis() override { delete this; }
    void Destroy(const void*) const override
    {
        std::launder(reinterpret_cast<T*>(const_cast<unsigned char*>(storage)))->~T();
    }
    void DestroyAndDeleteThis(const void* sharedObject) override
    {
        Destroy(sharedObject);
        DeleteThis();
    }

private:
    alignas(T) unsigned char storage[sizeof(T)];
};

// A kind whose objects come and go by the dozen (the pieces of a board and what they are made
// of) names the member type SPPooledBlocks; its subclasses inherit the request. MakeSP then
// takes their blocks from a list per size, where released blocks wait to be used again,
// instead of from the heap each time. The lists keep their blocks until the program ends, so
// they hold at most as many as were ever alive at once. Main thread only, as the counts.
template <typename T>
concept PooledBlocks = requires
{
    typename T::SPPooledBlocks;
};

class BlockPool
{
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kSizeClasses = 32;

    static void* Take(std::size_t size)
    {
        const std::size_t sizeClass = (size - 1) / kGranule;
        if (sizeClass >= kSizeClasses)
            return ::operator new(size);
        SFreeBlock* block = freeBlocks[sizeClass];
        if (block == nullptr)
            return ::operator new((sizeClass + 1) * kGranule);
        freeBlocks[sizeClass] = block->next;
#if defined(SP_POOL_POISONS)
        ASAN_UNPOISON_MEMORY_REGION(block + 1, (sizeClass + 1) * kGranule - sizeof(SFreeBlock));
#endif
        return block;
    }

    static void Give(void* memory, std::size_t size)
    {
        const std::size_t sizeClass = (size - 1) / kGranule;
        if (sizeClass >= kSizeClasses)
        {
            ::operator delete(memory);
            return;
        }
        SFreeBlock* block = static_cast<SFreeBlock*>(memory);
        block->next = freeBlocks[sizeClass];
        freeBlocks[sizeClass] = block;
#if defined(SP_POOL_POISONS)
        // A share used after its release is reported as it would be for heap memory. The link
        // stays readable: the leak checker follows no pointer kept in poisoned memory.
        ASAN_POISON_MEMORY_REGION(block + 1, (sizeClass + 1) * kGranule - sizeof(SFreeBlock));
#endif
    }

private:
    struct SFreeBlock
    {
        SFreeBlock* next;
    };

    static inline constinit SFreeBlock* freeBlocks[kSizeClasses] = {};
};

// RCInline in a block of the pool.
template <typename T>
class RCPooled final : public RCInline<T>
{
public:
    template <typename... Args>
    explicit RCPooled(Args&&... args) : RCInline<T>(std::forward<Args>(args)...)
    {
    }

    void DeleteThis() override { delete this; }
    void DestroyAndDeleteThis(const void* sharedObject) override
    {
        this->Destroy(sharedObject);
        delete this;
    }

    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, std::size_t size) { BlockPool::Give(block, size); }
};

// The counter of every null SP: it never reaches zero in practice and would destroy nothing.
class NullReferenceCounter : public RCBase
{
public:
    constexpr NullReferenceCounter() : RCBase(0x7FFFFFFF, 0x7FFFFFFF) {}

    void DeleteThis() override {}
    void Destroy(const void*) const override {}
    void DestroyAndDeleteThis(const void*) override {}
};

// Constant-initialised, so SPs in static objects of any file can use it.
inline constinit NullReferenceCounter NullReferenceCounterObject;
} // namespace SPImplementation

template <typename T>
class SP;

// A new T made from the arguments, shared, with its count in the same allocation.
template <typename T, typename... Args>
SP<T> MakeSP(Args&&... args);

template <typename T>
class SP
{
public:
    SP() : object(nullptr), counter(&SPImplementation::NullReferenceCounterObject) {}

    // Takes ownership; a counter is made even for a null pointer.
    explicit SP(T* rawObject) : object(rawObject), counter(new SPImplementation::RCType<T>(rawObject)) {}

    // An object of a derived type is deleted as that type when the last SP goes.
    template <typename U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) explicit SP(U* rawObject)
        : object(rawObject), counter(new SPImplementation::RCType<U>(rawObject))
    {
    }

    SP(const SP& other) : object(other.object), counter(other.counter) { counter->Increase(); }

    template <typename U>
    requires std::is_convertible_v<U*, T*> SP(const SP<U>& other) : object(other.object), counter(other.counter)
    {
        counter->Increase();
    }

    ~SP() { counter->Decrease(object); }

    SP& operator=(const SP& other)
    {
        if (this != &other)
            Assign(other.object, other.counter);
        return *this;
    }

    template <typename U>
    requires std::is_convertible_v<U*, T*> SP& operator=(const SP<U>& other)
    {
        Assign(other.object, other.counter);
        return *this;
    }

    // Exchanges the objects without touching either count: compacting a list moves its
    // elements without counting every move.
    void Swap(SP& other)
    {
        std::swap(object, other.object);
        std::swap(counter, other.counter);
    }

    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* Get() const { return object; }

    // The same object seen as a derived type, sharing the count; the caller knows the object's
    // type (a component found by its exact class, for one).
    template <typename U>
    static SP StaticCast(const SP<U>& other)
    {
        SP result;
        result.Assign(static_cast<T*>(other.object), other.counter);
        return result;
    }
    bool IsNull() const { return object == nullptr; }
    // How many SPs share the object; caches use it to drop what only they still hold.
    int GetReferenceCount() const { return counter->count; }
    explicit operator bool() const { return object != nullptr; }

    // Two SPs are equal when they refer to the same object.
    template <typename U>
    bool operator==(const SP<U>& other) const
    {
        return object == other.object;
    }

private:
    template <typename U>
    friend class SP;
    template <typename U, typename... Args>
    friend SP<U> MakeSP(Args&&... args);

    // Adopts a counter that already counts this reference.
    SP(T* object, SPImplementation::RCBase* counter) : object(object), counter(counter) {}

    // The new reference is taken before the old one is dropped: releasing the old object may
    // destroy the SP we are copying from (one it owned), or this SP's own holder.
    void Assign(T* newObject, SPImplementation::RCBase* newCounter)
    {
        newCounter->Increase();
        T* oldObject = object;
        SPImplementation::RCBase* oldCounter = counter;
        object = newObject;
        counter = newCounter;
        oldCounter->Decrease(oldObject);
    }

    T* object;
    SPImplementation::RCBase* counter;
};

template <typename T, typename... Args>
SP<T> MakeSP(Args&&... args)
{
    if constexpr (SPImplementation::PooledBlocks<T>)
    {
        static_assert(alignof(SPImplementation::RCPooled<T>) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                      "pooled blocks have the heap's alignment");
        auto* counter = new SPImplementation::RCPooled<T>(std::forward<Args>(args)...);
        return SP<T>(counter->GetObject(), counter);
    }
    else
    {
        auto* counter = new SPImplementation::RCInline<T>(std::forward<Args>(args)...);
        return SP<T>(counter->GetObject(), counter);
    }
}
