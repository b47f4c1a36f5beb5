#pragma once
// Process-wide settings of the C heap, made once at the start of every main: the game's host,
// the test runner and the benchmarks.

class CHeap
{
public:
    // Keeps freed memory at the top of the heap in the process instead of handing it back to the
    // kernel at every free. The GL driver allocates and frees a large block at the heap's top for
    // each draw from client memory; returned each time, every draw pays a trim and the page
    // faults of touching the block again. Does nothing where the C library has no such knobs.
    static void KeepFreedMemory();
};
