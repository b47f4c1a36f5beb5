#include "core/platform/SystemLibraryLeaks.h"

// The executable's sanitized builds pass over the system libraries' own process-long leaks.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return SYSTEM_LIBRARY_LEAKS; }
#endif
