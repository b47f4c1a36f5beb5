// A library that keeps a once-only allocation in its own globals, as a GL driver keeps what it
// learns of the processor: reachable while the library is loaded, lost once it is unloaded. The
// window tests load and close it.
#include <pthread.h>

#include <cstdlib>

namespace
{
pthread_once_t once = PTHREAD_ONCE_INIT;
void* kept = nullptr;

void Allocate() { kept = std::realloc(kept, 128); }
} // namespace

extern "C" __attribute__((visibility("default"))) void GrellOnceAllocate() { pthread_once(&once, Allocate); }
