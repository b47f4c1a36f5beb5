#include "core/base/Sanitizers.h"
#include "core/platform/SystemLibraryLeaks.h"

// The executable's sanitized builds pass over the system libraries' own process-long leaks.
#if GRELL_ADDRESS_SANITIZER
extern "C" const char* __lsan_default_suppressions() { return SYSTEM_LIBRARY_LEAKS; }
// The sanitizer's record of dynamically loaded TLS (Mesa's driver threads) can go stale and
// crash the leak checker's exit scan; the tests' main says the same.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
