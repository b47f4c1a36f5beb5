/*
 * Hands out memory from a chain of blocks: small requests advance next towards end in the current
 * block, and large ones get a block of their own. Pieces are not released singly; Clear frees the
 * whole chain at once.
 */
#include "json/CJsonArena.h"

#include "core/strings/qvString.h"

namespace Json
{
namespace
{
// The block header, rounded up so that what follows it stays aligned.
const size_t HEADER_SIZE = 16;
} // namespace

void* CJsonArena::AllocateSlow(size_t size)
{
    if (size > BLOCK_SIZE / 4)
    {
        // Linked behind the current block, which keeps serving the small requests.
        SBlock* block = static_cast<SBlock*>(qvMalloc(HEADER_SIZE + size));
        if (block == nullptr)
            return nullptr;
        if (blocks != nullptr)
        {
            block->previous = blocks->previous;
            blocks->previous = block;
        }
        else
        {
            block->previous = nullptr;
            blocks = block;
        }
        return reinterpret_cast<char*>(block) + HEADER_SIZE;
    }
    SBlock* block = static_cast<SBlock*>(qvMalloc(BLOCK_SIZE));
    if (block == nullptr)
        return nullptr;
    // Once next and end move to the new block, the rest of the old one stays unused until Clear.
    block->previous = blocks;
    blocks = block;
    next = reinterpret_cast<char*>(block) + HEADER_SIZE;
    end = reinterpret_cast<char*>(block) + BLOCK_SIZE;
    void* memory = next;
    next += size;
    return memory;
}

char* CJsonArena::CopyText(const char* text, int length)
{
    if (length < 0)
        length = 0;
    // The extra byte is for the terminator, so a length of zero still gives a valid empty string.
    char* copy = static_cast<char*>(Allocate(static_cast<size_t>(length) + 1));
    if (copy == nullptr)
        return nullptr;
    if (length > 0)
        qvMemCpy(copy, text, static_cast<unsigned long>(length));
    copy[length] = 0;
    return copy;
}

void CJsonArena::Clear()
{
    while (blocks != nullptr)
    {
        // The link lives inside the block, so it is read before the block is freed.
        SBlock* previous = blocks->previous;
        qvFree(blocks);
        blocks = previous;
    }
    // Left set, these would still point into freed memory.
    next = nullptr;
    end = nullptr;
}
} // namespace Json
