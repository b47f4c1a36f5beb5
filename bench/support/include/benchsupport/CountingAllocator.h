#pragma once
// Every operator new of the benchmark process is counted, so that a benchmark can report how
// many allocations the measured work made.

// Allocations made through operator new since the process started.
long long CountedAllocations();
