#pragma once
// A chained hash map without per-node allocations: the entries sit contiguously in one CVector
// in insertion order (removal moves the last entry into the hole) and are chained through
// integer links from a prime-sized bucket array.

#include "core/base/CLog.h"
#include "core/containers/CArray.h"
#include "core/containers/CPrimeNumbers.h"
#include "core/containers/CVector.h"

template <typename K, typename V>
class CHashMap
{
public:
    typedef unsigned long (*FHash)(K key);

    struct SEntry
    {
        SEntry() : key(), value(), next(-1) {}
        SEntry(const K& key, const V& value) : key(key), value(value), next(-1) {}

        K key;
        V value;
        int next; // index of the next entry of the same chain, -1 at its end
    };

    // The bucket count is the smallest prime not below size.
    CHashMap(FHash hash, int size, bool autoGrow)
        : autoGrow(autoGrow)
        , buckets(static_cast<int>(CPrimeNumbers::GetLargerPrime(static_cast<unsigned int>(size))))
        , entries(buckets.GetSize())
        , hash(hash)
    {
        for (int i = 0; i < buckets.GetSize(); ++i)
            buckets[i] = EMPTY;
    }

    // Adds the key with a default value when it is absent.
    V& operator[](const K& key)
    {
        const int index = Find(key);
        if (index >= 0)
            return entries[index].value;
        return entries[Append(SEntry(key, V()))].value;
    }

    V* Set(const K& key, const V& value)
    {
        const int index = Find(key);
        if (index >= 0)
        {
            entries[index].value = value;
            return &entries[index].value;
        }
        // The entry is built first: key and value may refer into storage that growth releases.
        return &entries[Append(SEntry(key, value))].value;
    }

    V* Get(const K& key)
    {
        const int index = Find(key);
        return index >= 0 ? &entries[index].value : nullptr;
    }

    const V* Get(const K& key) const
    {
        const int index = Find(key);
        return index >= 0 ? &entries[index].value : nullptr;
    }

    bool Exists(const K& key) const { return Find(key) >= 0; }

    bool Remove(const K& key)
    {
        const unsigned int bucket = BucketOf(key);
        int* link = HeadOf(bucket);
        while (*link != -1 && !(entries[*link].key == key))
            link = &entries[*link].next;
        if (*link == -1)
            return false;

        const int hole = *link;
        *link = entries[hole].next;

        const int last = entries.GetSize() - 1;
        if (hole != last)
        {
            // Whatever links to the last entry now links to the hole it moves into.
            int* lastLink = HeadOf(BucketOf(entries[last].key));
            while (*lastLink != last)
                lastLink = &entries[*lastLink].next;
            *lastLink = hole;
            entries[hole] = entries[last];
        }
        // The vacated slot lets go of its value now: a shared value must not outlive its entry.
        entries[last] = SEntry();
        entries.Resize(last);
        return true;
    }

    // Rebuilds the chains over exactly n buckets. Refused when n is below the entry count, and
    // when it leaves no bucket to hash into.
    bool Reserve(int n)
    {
        if (n < entries.GetSize() || n < 1)
        {
            CLog::Warning("CHashMap: refused to rebuild %d entries into %d buckets", entries.GetSize(), n);
            return false;
        }
        buckets.Resize(n);
        entries.Reserve(n);
        for (int i = 0; i < n; ++i)
            buckets[i] = EMPTY;
        // Linking at the heads from the last entry down leaves every chain in index order.
        for (int i = entries.GetSize() - 1; i >= 0; --i)
        {
            const unsigned int bucket = BucketOf(entries[i].key);
            entries[i].next = static_cast<int>(buckets[bucket]);
            buckets[bucket] = static_cast<unsigned int>(i);
        }
        return true;
    }

    // Stored values stay in their slots until overwritten or the map is destroyed.
    void Clear()
    {
        for (int i = 0; i < buckets.GetSize(); ++i)
            buckets[i] = EMPTY;
        entries.Clear();
    }

    int GetSize() const { return entries.GetSize(); }
    int GetBucketCount() const { return buckets.GetSize(); }

    // The entries in insertion order, as moved by removals.
    const CVector<SEntry>& GetEntries() const { return entries; }
    SEntry& GetEntry(int index) { return entries[index]; }
    const SEntry& GetEntry(int index) const { return entries[index]; }

private:
    static const unsigned int EMPTY = 0xFFFFFFFFu;

    unsigned int BucketOf(const K& key) const
    {
        return static_cast<unsigned int>(hash(key)) % static_cast<unsigned int>(buckets.GetSize());
    }

    // A bucket head is a link like an entry's next; walking either the same way lets removal
    // and appending treat "the link to an entry" uniformly. Empty (all bits set) reads as -1.
    int* HeadOf(unsigned int bucket) { return reinterpret_cast<int*>(&buckets[static_cast<int>(bucket)]); }

    int Find(const K& key) const
    {
        int index = static_cast<int>(buckets[BucketOf(key)]);
        while (index != -1 && !(entries[index].key == key))
            index = entries[index].next;
        return index;
    }

    // Grows first when due, then appends the entry at the tail of its chain.
    int Append(const SEntry& entry)
    {
        const int count = entries.GetSize();
        const int bucketCount = buckets.GetSize();
        if (autoGrow && count >= static_cast<int>(static_cast<float>(bucketCount) * 0.8f))
            Reserve(2 * bucketCount);

        const int index = entries.PushBack(entry);
        entries[index].next = -1;
        int* link = HeadOf(BucketOf(entry.key));
        while (*link != -1)
            link = &entries[*link].next;
        *link = index;
        return index;
    }

    bool autoGrow;
    CArray<unsigned int> buckets; // head entry per bucket, EMPTY when none
    CVector<SEntry> entries;
    FHash hash;
};
