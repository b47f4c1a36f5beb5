#pragma once
// The memory of one read JSON document. Nodes, member records, names, texts and child lists
// are cut from 64 KiB blocks and released together, so that a tree of a million values costs
// a few hundred allocations to build and to drop instead of millions.

#include <cstddef>

namespace Json
{
class CJsonArena
{
public:
    static const size_t BLOCK_SIZE = 64 * 1024;

    CJsonArena() : blocks(nullptr), next(nullptr), end(nullptr) {}
    ~CJsonArena() { Clear(); }
    CJsonArena(const CJsonArena&) = delete;
    CJsonArena& operator=(const CJsonArena&) = delete;

    // size bytes aligned for any value of the tree; null when memory runs out. A request
    // larger than a quarter block gets a block of its own, so long texts waste no space.
    void* Allocate(size_t size)
    {
        size = (size + ALIGNMENT - 1) & ~(ALIGNMENT - 1);
        if (size <= static_cast<size_t>(end - next))
        {
            void* memory = next;
            next += size;
            return memory;
        }
        return AllocateSlow(size);
    }

    // length bytes of text and a terminating NUL; null when memory runs out.
    char* CopyText(const char* text, int length);

    // Gives every block back; whatever was allocated is gone.
    void Clear();

private:
    static const size_t ALIGNMENT = 8;

    struct SBlock
    {
        SBlock* previous;
    };

    void* AllocateSlow(size_t size);

    SBlock* blocks;
    // The free part of the current block.
    char* next;
    char* end;
};
} // namespace Json
